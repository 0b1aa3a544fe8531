/*
 * Turns template JSON into a checked tree of nodes, or logs the faults and returns null. Parse
 * reads the text and hands it to FromJson, which runs a Parser over it in two passes. The first
 * builds the tree and looks up component types and fields; the second reads each stored value into
 * a throwaway component, with NodeScope answering for references. The second pass runs only if the
 * first found no fault, as it relies on complete nodes and known types.
 */
#include "engine/kernel/Template.h"

#include <unordered_map>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

// ParseNode reports a key outside this list as unknown, so a key added to the format must be added
// here as well.
constexpr std::string_view kNodeKeys[] = {"name", "active", "rect", "components", "children"};

bool IsNodeKey(std::string_view key) {
  for (std::string_view k : kNodeKeys)
    if (k == key) return true;
  return false;
}

// Walks from root one path part at a time. "A/B" looks for a child A, then for B under it. An
// empty path gives root itself, empty parts are skipped, so "A//B" equals "A/B", and a missing
// part gives null.
const TemplateNode* FindNode(const TemplateNode& root, std::string_view path) {
  const TemplateNode* at = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // After the last part there is no slash, and the emptied path ends the loop.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const TemplateNode* next = nullptr;
    for (const TemplateNode& child : at->children)
      if (child.name == part) {
        next = &child;  // the first of equal names, as GameObject::Find answers
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// Checks references against the template's own nodes. Components are judged on a detached instance
// of their type, so a field holding Ref<Graphic> accepts "@Body:Image" when Image is a Graphic.
class NodeScope final : public ReadScope {
 public:
  // Both arguments are held by reference and must outlive the scope; samples needs an entry for
  // each component in the tree.
  NodeScope(const TemplateNode& root, const std::unordered_map<const TemplateComponent*, Component*>& samples)
      : root_(root), samples_(samples) {}

  // Names the field being read, so that Resolve can say in its message which type the reference
  // wanted.
  void SetField(const FieldInfo* field) { field_ = field; }

  // Returns an empty string when the reference is good and the fault otherwise. The target stays
  // null even on success, because a template has no live objects to point at yet.
  std::string Resolve(const ReferencePath& ref, ComponentFilter filter, Object*& target) const override {
    target = nullptr;
    const TemplateNode* node = FindNode(root_, ref.path);
    const std::string where = ref.path.empty() ? "the root" : "'" + ref.path + "'";
    if (!node) return "no object at " + where;
    if (ref.typeName.empty()) return {};
    for (const TemplateComponent& c : node->components) {
      // Only the first component of the named type is judged: both outcomes below return, so a
      // later one of the same type is never tried.
      if (c.type->name() != ref.typeName) continue;
      if (filter(samples_.at(&c))) return {};
      const std::string& wanted = field_ ? field_->shape().referencedType : std::string();
      return ref.typeName + " cannot be held by a reference to " + (wanted.empty() ? "this type" : wanted);
    }
    // Tells a type name nobody registered from a known type that this node lacks.
    if (!FieldRegistry::Find(ref.typeName)) return "unknown component type '" + ref.typeName + "'";
    return where + " has no " + ref.typeName;
  }

 private:
  const TemplateNode& root_;
  const std::unordered_map<const TemplateComponent*, Component*>& samples_;
  const FieldInfo* field_ = nullptr;
};

class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  bool failed() const { return failed_; }

  // Records the fault and returns, so parsing goes on where it can and one load may report several
  // faults.
  void Fail(const std::string& nodePath, const std::string& what) {
    failed_ = true;
    Log::Error("template '" + name_ + "'" + (nodePath.empty() ? "" : ", node '" + nodePath + "'") + ": " +
               what);
  }

  // Pass 1: the shape of the tree, component types and field names.
  void ParseNode(const Json& json, TemplateNode& out, const std::string& parentPath, size_t index) {
    // Names the node by position until its own name is known: the third child of "Item" without a
    // name is reported as "Item/[2]".
    const std::string fallback =
        parentPath.empty() ? "[root]" : parentPath + "/[" + std::to_string(index) + "]";
    if (!json.is_object()) return Fail(fallback, "a node is a JSON object, got " + detail::Shown(json));
    std::string path = fallback;
    if (auto it = json.find("name"); it == json.end()) {
      Fail(fallback, "the node has no \"name\"");
    } else if (!it->is_string()) {
      Fail(fallback, "\"name\" must be a string, got " + detail::Shown(*it));
    } else {
      out.name = it->get<std::string>();
      path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    }
    for (const auto& [key, value] : json.items())
      if (!IsNodeKey(key)) Fail(path, "unknown key '" + key + "'");
    if (auto it = json.find("active"); it != json.end()) {
      if (it->is_boolean())
        out.active = it->get<bool>();
      else
        Fail(path, "\"active\" must be true or false, got " + detail::Shown(*it));
    }
    if (auto it = json.find("rect"); it != json.end()) ParseRect(*it, out, path);
    if (auto it = json.find("components"); it != json.end()) {
      // Stops this node here, so its children are not looked at; siblings are still parsed.
      if (!it->is_array()) return Fail(path, "\"components\" must be an array, got " + detail::Shown(*it));
      for (const Json& c : *it) ParseComponent(c, out, path);
    }
    if (auto it = json.find("children"); it != json.end()) {
      if (!it->is_array()) return Fail(path, "\"children\" must be an array, got " + detail::Shown(*it));
      // Sized up front so that each child is parsed in place, and the references passed down stay
      // valid because the vector does not grow meanwhile.
      out.children.resize(it->size());
      for (size_t i = 0; i < it->size(); ++i) ParseNode((*it)[i], out.children[i], path, i);
    }
  }

  // Pass 2: every value read into a real instance of its type, references resolved against the tree.
  void CheckValues(const TemplateNode& root) {
    // Owns the sample components until the check ends; the map beside it holds plain pointers to
    // them, keyed by the address of the template component.
    std::vector<std::unique_ptr<Component>> owned;
    std::unordered_map<const TemplateComponent*, Component*> samples;
    // Samples for the whole tree come first, because a reference may name a component on a node
    // that is checked later.
    CreateSamples(root, owned, samples);
    NodeScope scope(root, samples);
    CheckNode(root, root.name, scope, samples);
  }

 private:
  void ParseRect(const Json& json, TemplateNode& out, const std::string& path) {
    if (!json.is_object()) return Fail(path, "\"rect\" must be an object, got " + detail::Shown(json));
    const ComponentType* type = FieldRegistry::Find(Template::kRectType);
    if (!type)
      return Fail(path, "unknown component type '" + std::string(Template::kRectType) + "' (\"rect\")");
    TemplateComponent component{type, true, {}};
    // With false, "type" and "enabled" get no special treatment inside "rect" and are looked up as
    // field names like the rest.
    ParseValues(json, component, path, false);
    // Put at the front so that the RectTransform leads the list. ParseComponent refuses that type,
    // so a node holds at most one.
    out.components.insert(out.components.begin(), std::move(component));
  }

  void ParseComponent(const Json& json, TemplateNode& out, const std::string& path) {
    if (!json.is_object()) return Fail(path, "a component is a JSON object, got " + detail::Shown(json));
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string()) return Fail(path, "a component has no \"type\" string");
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentType* type = FieldRegistry::Find(typeName);
    if (!type) return Fail(path, "unknown component type '" + typeName + "'");
    if (typeName == Template::kRectType) return Fail(path, typeName + " is written as the node's \"rect\"");
    TemplateComponent component{type, true, {}};
    if (auto it = json.find("enabled"); it != json.end()) {
      if (it->is_boolean())
        component.enabled = it->get<bool>();
      else
        Fail(path, typeName + ": \"enabled\" must be true or false, got " + detail::Shown(*it));
    }
    ParseValues(json, component, path, true);
    out.components.push_back(std::move(component));
  }

  // Pairs each key with its registered field and keeps the raw JSON value; whether the value fits
  // the field is left to CheckValues. An unknown key is reported and skipped.
  void ParseValues(const Json& json, TemplateComponent& component, const std::string& path, bool inList) {
    for (const auto& [key, value] : json.items()) {
      if (inList && (key == "type" || key == "enabled")) continue;
      const FieldInfo* field = component.type->FindField(key);
      if (!field) {
        Fail(path, component.type->name() + " has no field '" + key + "'");
        continue;
      }
      component.values.emplace_back(field, value);
    }
  }

  void CreateSamples(const TemplateNode& node, std::vector<std::unique_ptr<Component>>& owned,
                     std::unordered_map<const TemplateComponent*, Component*>& samples) {
    for (const TemplateComponent& c : node.components) {
      owned.push_back(c.type->CreateDetached());
      samples[&c] = owned.back().get();
    }
    for (const TemplateNode& child : node.children) CreateSamples(child, owned, samples);
  }

  void CheckNode(const TemplateNode& node, const std::string& path, NodeScope& scope,
                 const std::unordered_map<const TemplateComponent*, Component*>& samples) {
    for (const TemplateComponent& c : node.components) {
      for (const auto& [field, value] : c.values) {
        // Must precede Read, which may call back into the scope to resolve a reference held by
        // this field.
        scope.SetField(field);
        const std::string error = field->Read(*samples.at(&c), value, scope);
        if (!error.empty()) Fail(path, c.type->name() + "." + field->name() + ": " + error);
      }
    }
    for (const TemplateNode& child : node.children) CheckNode(child, path + "/" + child.name, scope, samples);
  }

  // A reference: the string given to the constructor must outlive the parser. FromJson passes the
  // name already stored in the template.
  const std::string& name_;
  bool failed_ = false;
};

}  // namespace

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string name) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& e) {
    Log::Error("template '" + name + "': not valid JSON: " + e.what());
    return nullptr;
  }
  return FromJson(json, std::move(name));
}

std::shared_ptr<const Template> Template::FromJson(const Json& json, std::string name) {
  // The constructor is private, so std::make_shared cannot be used here.
  std::shared_ptr<Template> parsed(new Template());
  parsed->name_ = std::move(name);
  Parser parser(parsed->name_);
  parser.ParseNode(json, parsed->root_, "", 0);
  if (parser.failed()) return nullptr;  // values are only checked on a sound tree
  parser.CheckValues(parsed->root_);
  if (parser.failed()) return nullptr;
  return parsed;
}

}  // namespace eng
