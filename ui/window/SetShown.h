#pragma once
// Shows or hides an object of a template; one the template lacks is left alone (setting the state it
// already has changes nothing).
#include <type_traits>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"

inline void SetShown(eng::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The referenced object, or the object of the referenced component.
template <class T>
void SetShown(const eng::Ref<T>& ref, bool shown) {
  if constexpr (std::is_same_v<T, eng::GameObject>)
    SetShown(ref.Get(), shown);
  else
    SetShown(ref ? ref->gameObject() : nullptr, shown);
}
