/*
 * Finds the listener on an object or adds one; a null object gives null.
 */
#include "ui/widgets/UIEventTriggerListener.h"

UIEventTriggerListener* UIEventTriggerListener::Get(eng::GameObject* object) {
  if (!object) return nullptr;
  if (auto* listener = object->GetComponent<UIEventTriggerListener>()) return listener;
  return object->AddComponent<UIEventTriggerListener>();
}
