#pragma once
// A node of the scene tree: a name, an active flag, ordered children and components.
// Sibling order is also draw order. A root object belongs to the loaded scene unless it is
// kept across scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Ref.h"

namespace eng {

class GameObject final : public Object {
 public:
  // Makes an active object under the parent (a new root when null).
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves the object under a new parent (null: make it a root), at the end of its children.
  // worldPositionStays is passed to the components so that placement code can keep the
  // world position; the kernel itself has no geometry.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  GameObject* root();

  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A child by relative path "A/B/C"; inactive children are found too. Empty path: this object.
  GameObject* Find(std::string_view path) const;
  // Path from the root, for messages: "UIRoot/Main/SafeArea".
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // A component by its type name, for templates and tools.
  Component* GetComponentByName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool keptAcrossScenes() const { return keptAcrossScenes_; }

 private:
  friend class Engine;
  friend class Component;
  friend class EngineAccess;
  GameObject(std::string name);

  Component* AttachComponent(std::unique_ptr<Component> component);
  void RefreshActivation();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool keptAcrossScenes_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Ends an object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
// Ends it now: hooks run and handles go null at once; memory is freed at the end of the frame,
// so a component may destroy itself from its own hooks.
void DestroyImmediate(Object* object);
// Keeps a root object (the root of the given object) when another scene loads.
void DontDestroyOnLoad(GameObject* object);

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  Ref<T> ref(raw);
  AttachComponent(std::move(owned));
  return ref.Get();  // null when it destroyed itself in its own Awake
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsDestroying())
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsDestroying())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->IsDestroying()) continue;
    if (T* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    if (child->IsDestroying()) continue;
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace eng
