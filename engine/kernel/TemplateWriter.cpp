// The template JSON of a live tree, in the form Template::Parse reads back.
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"

namespace eng {
namespace {

// Writes references as paths from the tree's root, and only those that read back to the same target.
class TreeScope final : public WriteScope {
 public:
  explicit TreeScope(const GameObject& root) : root_(root) {}

  // Climbs from the target's object to the root to build the path, then looks the path up again to
  // prove it leads back. On failure it sets error and returns an empty string.
  std::string Reference(const Object& target, std::string& error) const override {
    const auto* component = dynamic_cast<const Component*>(&target);
    const GameObject* object = component ? component->gameObject() : dynamic_cast<const GameObject*>(&target);
    if (!object) {
      error = "the target is neither an object nor a component";
      return {};
    }
    std::string path;
    const GameObject* at = object;
    // Each parent's name goes in front: for an object Body under Item under the root, path grows
    // from "Body" to "Item/Body". The root's own name is left out, so the root gives an empty
    // path.
    for (; at && at != &root_; at = at->parent()) path = path.empty() ? at->name() : at->name() + "/" + path;
    // The climb ran past the topmost parent without meeting the root.
    if (!at) {
      error = "'" + object->Path() + "' lies outside the tree";
      return {};
    }
    if (root_.Find(path) != object) {
      error = "'" + object->Path() + "' cannot be addressed: an earlier sibling has the same name";
      return {};
    }
    ReferencePath ref{path, {}};
    if (component) {
      ref.typeName = std::string(component->TypeName());
      // A reference names only a type, which reads back as the first such component, so a second
      // Image on one object cannot be written.
      if (object->GetComponentByName(ref.typeName) != component) {
        error = "the " + ref.typeName + " on '" + object->Path() + "' is not the first of its type";
        return {};
      }
    }
    return ref.ToString();
  }

 private:
  const GameObject& root_;
};

class Writer {
 public:
  explicit Writer(const GameObject& root) : scope_(root) {}
  bool failed() const { return failed_; }

  Json WriteNode(const GameObject& object) {
    Json node = {{"name", object.name()}, {"active", object.activeSelf()}};
    Json components = Json::array();
    for (const auto& c : object.components()) {
      // Components and children already being destroyed are left out of the result.
      if (c->IsDestroying()) continue;
      const ComponentType* type = FieldRegistry::TypeOf(*c);
      if (!type) {
        Fail(object, "component type " + std::string(c->TypeName()) + " is not registered");
        continue;
      }
      // The first RectTransform becomes "rect", as the parser refuses that type in the component
      // list. It gets no "enabled" key either, because inside "rect" that would be read as a field
      // name.
      const bool isRect = type->name() == Template::kRectType && !node.contains("rect");
      Json data = isRect ? Json::object() : Json{{"type", type->name()}};
      if (!isRect && !c->enabled()) data["enabled"] = false;
      WriteFields(object, *type, *c, data);
      if (isRect)
        node["rect"] = std::move(data);
      else
        components.push_back(std::move(data));
    }
    // Empty lists are omitted; the parser treats the missing key as no entries.
    if (!components.empty()) node["components"] = std::move(components);
    Json children = Json::array();
    for (size_t i = 0; i < object.childCount(); ++i)
      if (const GameObject* child = object.GetChild(i); !child->IsDestroying())
        children.push_back(WriteNode(*child));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
  }

 private:
  void WriteFields(const GameObject& object, const ComponentType& type, const Component& c, Json& data) {
    for (const auto& field : type.fields()) {
      std::string error;
      Json value = field->Write(c, scope_, error);
      // A failed field is logged and left out while writing goes on, so one call can report
      // several faults.
      if (!error.empty())
        Fail(object, type.name() + "." + field->name() + ": " + error);
      else
        data[field->name()] = std::move(value);
    }
  }

  void Fail(const GameObject& object, const std::string& what) {
    failed_ = true;
    Log::Error("ToTemplateJson: '" + object.Path() + "': " + what);
  }

  TreeScope scope_;
  bool failed_ = false;
};

}  // namespace

Json ToTemplateJson(const GameObject& root) {
  Writer writer(root);
  Json json = writer.WriteNode(root);
  // One fault anywhere discards the whole result, so a caller never receives a partial tree.
  return writer.failed() ? Json() : json;
}

}  // namespace eng
