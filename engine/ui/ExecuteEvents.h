#pragma once
// Delivers an event to the components of an object that implement a handler interface.
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"

namespace eng::ExecuteEvents {

// The enabled, active handlers on the object, in component order.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const GameObject* object) {
  std::vector<Ref<Component>> out;
  if (!object || object->IsDestroying()) return out;
  for (const auto& c : object->components())
    if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
      out.emplace_back(c.get());
  return out;
}

// Calls fn on every handler of the object; answers whether there was one. A handler destroyed by
// an earlier one is skipped.
template <class Handler, class Fn>
bool Execute(GameObject* object, Fn&& fn) {
  const std::vector<Ref<Component>> handlers = HandlersOn<Handler>(object);
  for (const auto& ref : handlers)
    if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
  return !handlers.empty();
}

// The object itself or its nearest ancestor that has a handler; null when none does.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (!HandlersOn<Handler>(o).empty()) return o;
  return nullptr;
}

// Executes on GetEventHandler's object; answers that object.
template <class Handler, class Fn>
GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn) {
  GameObject* target = GetEventHandler<Handler>(object);
  if (target) Execute<Handler>(target, fn);
  return target;
}

}  // namespace eng::ExecuteEvents
