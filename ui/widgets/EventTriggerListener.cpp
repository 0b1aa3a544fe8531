/*
 * Forwards engine events on one object to whatever callbacks are set, passing the object along so
 * that one function can serve several objects. Get is the way in: the caller takes the listener
 * from it and assigns the callbacks. Events without a callback are dropped.
 */
#include "ui/widgets/EventTriggerListener.h"

namespace {

// Calling an empty std::function throws, hence the test.
void Call(const EventTriggerListener::VoidDelegate& delegate, eng::GameObject* object) {
  if (delegate) delegate(object);
}

}  // namespace

EventTriggerListener* EventTriggerListener::Get(eng::GameObject* object) {
  if (!object) return nullptr;
  // Callers asking for the same object share one listener, so assigning a callback replaces the
  // one set before.
  if (auto* listener = object->GetComponent<EventTriggerListener>()) return listener;
  return object->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnEnable() {
  Call(onEnable, gameObject());
}

void EventTriggerListener::OnPointerClick(eng::PointerEventData&) {
  Call(onClick, gameObject());
}

void EventTriggerListener::OnPointerDown(eng::PointerEventData&) {
  Call(onDown, gameObject());
  // onPress gets true here and false on release, after onDown or onUp has run.
  if (onPress) onPress(true);
}

void EventTriggerListener::OnPointerUp(eng::PointerEventData&) {
  Call(onUp, gameObject());
  if (onPress) onPress(false);
}

void EventTriggerListener::OnPointerEnter(eng::PointerEventData&) {
  Call(onEnter, gameObject());
}

void EventTriggerListener::OnPointerExit(eng::PointerEventData&) {
  Call(onExit, gameObject());
}

void EventTriggerListener::OnScroll(eng::PointerEventData& eventData) {
  if (onScroll) onScroll(gameObject(), eventData);
}

void EventTriggerListener::OnMove(eng::PointerEventData& eventData) {
  if (onMove) onMove(gameObject(), eventData);
}

void EventTriggerListener::OnSelect() {
  Call(onSelect, gameObject());
}

void EventTriggerListener::OnDeselect() {
  Call(onDeselect, gameObject());
}

void EventTriggerListener::OnSubmit() {
  Call(onSubmit, gameObject());
}

void EventTriggerListener::OnCancel() {
  Call(onCancel, gameObject());
}

void EventTriggerListener::OnUpdateSelected() {
  Call(onUpdateSelect, gameObject());
}

eng::Routine EventTriggerListener::DelayedClick() {
  // onClick is read after the wait, so a callback changed in those 0.125 seconds is the one
  // called.
  co_await eng::WaitSeconds{kDelayedClickSeconds};
  Call(onClick, gameObject());
}
