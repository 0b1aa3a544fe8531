#pragma once
// Templates: stored object trees, and copies of them made into the scene.
//
// One JSON object per node:
//   { "name": "GameItem", "active": true,
//     "rect": { "anchorMin": [0.5, 0], "size": [268, 200] },
//     "components": [ { "type": "PathItem", "itemImage": "@Body:Image", "deathItemObj": "@Revive",
//                       "fadeSpeed": 0.15, "deathColor": "#FF4040", "cell": "#UIPrefabs/Cell" } ],
//     "children": [ { "name": "Body", "components": [ { "type": "Image" } ] } ] }
// "rect" holds the fields of the node's RectTransform, which comes first on the node. A component
// may say "enabled": false. "@A/B" is the object at path A/B from the template root ("@" is the
// root), "@A/B:Type" the first component of that type on it, "#Folder/Name" another template.
//
// Parsing checks everything against the field registry; any fault is logged with the template and
// node path and the template does not load. Instantiating builds the copy inactive, fills the fields
// (references point into that copy), then activates it, so Awake and OnEnable see every reference.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"

namespace eng {

struct TemplateComponent {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<std::pair<const FieldInfo*, Json>> values;  // checked, in template order
};

struct TemplateNode {
  std::string name;
  bool active = true;
  std::vector<TemplateComponent> components;  // the RectTransform of "rect" first
  std::vector<TemplateNode> children;
};

class Template {
 public:
  // The type whose fields a node's "rect" holds.
  static constexpr std::string_view kRectType = "RectTransform";

  // name is used in messages (the resource path for built-in templates).
  static std::shared_ptr<const Template> Parse(std::string_view text, std::string name);
  static std::shared_ptr<const Template> FromJson(const Json& json, std::string name);

  const std::string& name() const { return name_; }
  const TemplateNode& root() const { return root_; }

 private:
  Template() = default;
  std::string name_;
  TemplateNode root_;
};

// A new copy of the template under parent (a new root when null); null when a hook destroyed it.
GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
// The same for a loaded template; logs and answers null when there is none.
GameObject* Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent = nullptr);
// A copy of a live tree through the field registry: references inside the tree point into the copy,
// references outside keep their targets. Only declared fields are copied; every component of the tree
// must be registered. Null (with an error) otherwise.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

// The template JSON of a live tree; null (with errors) when a component is not registered or a
// reference leaves the tree.
Json ToTemplateJson(const GameObject& root);

}  // namespace eng
