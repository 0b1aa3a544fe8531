/*
 * Builds and reshapes the scene tree and keeps each object's effective active state in step with
 * it. A parent owns its children, while roots are handed to Engine. Creating, reparenting and
 * SetActive all end in RefreshActivation, which runs the component hooks and then descends into
 * the children. Those hooks may change the tree, so the code after them checks its state again.
 */
#include "engine/kernel/GameObject.h"

#include <algorithm>

#include "engine/kernel/Engine.h"
#include "engine/kernel/EngineAccess.h"
#include "engine/kernel/Log.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  // A parent that is being destroyed is ignored, and the new object becomes a root instead.
  if (parent && !parent->IsDestroying()) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    Engine::AddRoot(std::move(owned));
  }
  // activeInHierarchy_ starts false and depends on the parent, so it is worked out only once
  // parent_ is set.
  raw->RefreshActivation();
  return raw;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // On an inactive object the component gets no hooks yet; RefreshActivation runs them when the
  // object becomes active.
  if (!activeInHierarchy_) return c;
  EngineAccess::Awake(c);
  // Awake may have destroyed the component or deactivated the object. It may also have led to a
  // nested refresh that enabled the component already, hence the enableCalled_ test below.
  if (c->IsDestroying() || !activeInHierarchy_) return c;
  if (c->enabled_ && !c->enableCalled_) EngineAccess::Enable(c);
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

// Brings activeInHierarchy_ up to date and passes a change on to components first, then children.
// An object with activeSelf_ true under an inactive parent gets false; if the result equals the
// stored value, the whole subtree is left alone.
void GameObject::RefreshActivation() {
  const bool now = activeSelf_ && !IsDestroying() && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Set before any hook runs: children read it from their parent, and a nested call compares
  // against it.
  activeInHierarchy_ = now;

  // Hooks may add, remove or destroy anything: walk snapshots and re-check after each hook.
  std::vector<Ref<Component>> components;
  components.reserve(components_.size());
  for (const auto& c : components_) components.emplace_back(c.get());
  for (const auto& ref : components) {
    Component* c = ref.Get();
    if (!c || c->IsDestroying() || c->gameObject_ != this) continue;
    if (now) {
      EngineAccess::Awake(c);
      // A hook flipped the state again. The nested call has already walked everything for the
      // newer state, so going on would apply the outdated one.
      if (activeInHierarchy_ != now) return;
      // Fetched again because Awake may have destroyed the component, which turns the handle null.
      c = ref.Get();
      if (c && !c->IsDestroying() && c->enabled_ && !c->enableCalled_) EngineAccess::Enable(c);
    } else if (c->enableCalled_) {
      EngineAccess::Disable(c);
    }
    if (activeInHierarchy_ != now) return;
  }

  std::vector<Ref<GameObject>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(child.get());
  for (const auto& ref : children) {
    GameObject* child = ref.Get();
    // A child that a hook moved elsewhere is skipped, since SetParent refreshed it under its new
    // parent.
    if (child && child->parent_ == this) child->RefreshActivation();
    if (activeInHierarchy_ != now) return;
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || IsDestroying()) return;
  // Walks up from the new parent; meeting this object on the way would mean a cycle in which the
  // tree owns itself.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("SetParent: '" + name_ + "' cannot be moved under its own descendant '" + parent->name_ + "'");
      return;
    }
  }
  for (const auto& c : components_) c->OnBeforeParentChange(worldPositionStays);

  // Holds the object while it is in neither list; without it, erasing the old entry would delete
  // the object.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = Engine::TakeRoot(this);
  }
  // As in Create, a parent being destroyed counts as none, so the object ends up as a root.
  parent_ = parent && !parent->IsDestroying() ? parent : nullptr;
  if (parent_) {
    parent_->children_.push_back(std::move(self));
  } else {
    keptAcrossScenes_ = false;
    Engine::AddRoot(std::move(self));
  }

  for (const auto& c : components_) c->OnAfterParentChange(worldPositionStays);
  // Runs last because the new parent may be active where the old one was not, or the reverse.
  RefreshActivation();
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

GameObject* GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) {
    auto roots = Engine::Roots();
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order carries no meaning for drawing
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  // The object is already out of the list, so the index counts positions among the others. With A,
  // B, C, moving A to 1 gives B, A, C; SetAsLastSibling passes 3, which is clamped to 2 and gives
  // B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one path part per round. Empty parts are skipped, so "A//B/" finds the same object as
// "A/B". Among siblings of the same name the first live one is taken, and the search does not go
// back to try the next if the rest of the path fails below it.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : at->children_)
      if (!child->IsDestroying() && child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Prepends each ancestor on the way up: "SafeArea", "Main/SafeArea", "UIRoot/Main/SafeArea".
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->IsDestroying() && c->TypeName() == typeName) return c.get();
  return nullptr;
}

void Destroy(Object* object) {
  if (!object || object->IsDestroying()) return;
  // Marked before queueing, so a repeated Destroy stops at the test above and does not queue the
  // object twice.
  EngineAccess::MarkDestroying(object);
  Engine::QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
  if (!object || !object->GetTracker()->object) return;
  EngineAccess::DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) Engine::KeepAcrossScenes(object->root());
}

}  // namespace eng
