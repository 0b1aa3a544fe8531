// Copies of templates and of live trees. Both build the copy under an inactive root, fill every
// field, then give the root its real active flag: Awake and OnEnable run only once every reference
// in the copy is in place, and inactive nodes stay un-awoken as anywhere else.
#include <unordered_map>

#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"

namespace eng {
namespace {

// Resolves template references against the new copy.
class InstanceScope final : public ReadScope {
 public:
  explicit InstanceScope(GameObject* root) : root_(root) {}

  // An empty answer means success; otherwise the text says what went wrong and target stays null.
  // A reference without a type name means the object itself, while one with a type name needs a
  // component of that name that the filter also accepts.
  std::string Resolve(const ReferencePath& ref, ComponentFilter filter, Object*& target) const override {
    target = nullptr;
    GameObject* object = root_->Find(ref.path);
    if (!object) return "no object at '" + ref.path + "'";
    if (ref.typeName.empty()) {
      target = object;
      return {};
    }
    Component* component = object->GetComponentByName(ref.typeName);
    if (!component || !filter(component)) return "'" + ref.path + "' has no fitting " + ref.typeName;
    target = component;
    return {};
  }

 private:
  GameObject* root_;
};

// A created component and the template data whose values it still has to receive.
struct Made {
  const TemplateComponent* data;
  Component* component;
};

// Only creates objects and components and lists them in made; no field is filled here. A component
// on the root may refer to a child that does not exist until the recursion is done, so the values
// wait for the caller's second pass.
void Build(const TemplateNode& node, GameObject* object, std::vector<Made>& made) {
  for (const TemplateComponent& data : node.components) {
    Component* component = data.type->AddTo(object);
    if (!data.enabled) component->SetEnabled(false);
    made.push_back({&data, component});
  }
  for (const TemplateNode& child : node.children) {
    GameObject* copy = GameObject::Create(child.name, object);
    if (!child.active) copy->SetActive(false);
    Build(child, copy, made);
  }
}

// Maps every object and component of the original tree to its copy.
class CloneScope final : public CopyScope {
 public:
  explicit CloneScope(const std::unordered_map<const Object*, Object*>& copies) : copies_(copies) {}
  // Targets outside the copied tree have no entry and come back unchanged, so the copy shares them
  // with the original.
  Object* Remap(Object* target) const override {
    auto it = copies_.find(target);
    return it == copies_.end() ? target : it->second;
  }

 private:
  const std::unordered_map<const Object*, Object*>& copies_;
};

struct Original {
  GameObject* object;
  size_t parent;  // index in the list; the root's is unused
};

// Taken before anything is created, so a copy placed inside its own original is not copied again.
void Collect(GameObject* object, size_t parent, std::vector<Original>& out) {
  // Parents enter the list before their children: A with children B and C, where B has a child D,
  // gives A, B, D, C with parent indexes 0, 0, 1, 0. The copying loop needs this order to find a
  // parent's copy already made.
  out.push_back({object, parent});
  const size_t self = out.size() - 1;
  for (size_t i = 0; i < object->childCount(); ++i)
    if (GameObject* child = object->GetChild(i); !child->IsDestroying()) Collect(child, self, out);
}

// Goes on after a failure, so that one call reports every unregistered component.
bool AllRegistered(const std::vector<Original>& originals) {
  bool ok = true;
  for (const Original& o : originals)
    for (const auto& c : o.object->components())
      if (!c->IsDestroying() && !FieldRegistry::TypeOf(*c)) {
        Log::Error("Instantiate: cannot copy '" + o.object->Path() + "': component type " +
                   std::string(c->TypeName()) + " is not registered");
        ok = false;
      }
  return ok;
}

}  // namespace

GameObject* Instantiate(const Template& source, GameObject* parent) {
  const TemplateNode& top = source.root();
  GameObject* root = GameObject::Create(top.name, parent);
  root->SetActive(false);
  // Activation below can run game code that destroys the root; the weak handle then answers null
  // instead of a dangling pointer.
  const Ref<GameObject> handle(root);

  std::vector<Made> made;
  Build(top, root, made);
  const InstanceScope scope(root);
  for (const Made& m : made)
    for (const auto& [field, value] : m.data->values) {
      // A field that fails is logged and the remaining ones are still filled, so one bad reference
      // does not cost the caller the instance.
      const std::string error = field->Read(*m.component, value, scope);
      if (!error.empty())
        Log::Error("Instantiate '" + source.name() + "': '" + m.component->gameObject()->Path() + "', " +
                   m.data->type->name() + "." + field->name() + ": " + error);
    }

  root->SetActive(top.active);
  return handle.Get();
}

GameObject* Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent) {
  if (!source) {
    Log::Error("Instantiate: no template");
    return nullptr;
  }
  return Instantiate(*source, parent);
}

GameObject* Instantiate(GameObject* original, GameObject* parent) {
  if (!original || original->IsDestroying()) {
    Log::Error("Instantiate: the object to copy is gone");
    return nullptr;
  }
  std::vector<Original> originals;
  Collect(original, 0, originals);
  // Tested before the first object is created, so a refusal leaves no partial copy behind. It also
  // lets the loops below use TypeOf without a null test.
  if (!AllRegistered(originals)) return nullptr;

  std::unordered_map<const Object*, Object*> copies;
  std::vector<GameObject*> objects(originals.size());
  std::vector<std::pair<const Component*, Component*>> components;
  for (size_t i = 0; i < originals.size(); ++i) {
    GameObject* from = originals[i].object;
    GameObject* to = GameObject::Create(from->name(), i == 0 ? parent : objects[originals[i].parent]);
    // The root is held inactive whatever its original's flag, which is applied at the end;
    // descendants take their own flag at once.
    if (i == 0 || !from->activeSelf()) to->SetActive(false);
    objects[i] = to;
    copies[from] = to;
    for (const auto& c : from->components()) {
      if (c->IsDestroying()) continue;
      Component* copy = FieldRegistry::TypeOf(*c)->AddTo(to);
      copy->SetEnabled(c->enabled());
      copies[c.get()] = copy;
      components.emplace_back(c.get(), copy);
    }
  }

  const CloneScope scope(copies);
  // Runs once the map is complete, because a field may refer to an object that comes later in the
  // list.
  for (const auto& [from, to] : components)
    for (const auto& field : FieldRegistry::TypeOf(*from)->fields()) field->Copy(*from, *to, scope);

  const Ref<GameObject> handle(objects[0]);
  objects[0]->SetActive(original->activeSelf());
  return handle.Get();
}

}  // namespace eng
