/*
 * Tracks the pointer's press and hover over a control and ties a press to the event system's
 * selection.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::StateOf(gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // A control that is not interactable takes no selection, but the press is still recorded below.
  if (IsInteractable())
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject());
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
  pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
  pointerInside_ = false;
}

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = false;
  // The selection is dropped only if this object holds it, so disabling one control leaves
  // another's alone.
  if (EventSystem* events = EventSystem::current();
      events && events->currentSelectedGameObject() == gameObject())
    events->SetSelectedGameObject(nullptr);
}

}  // namespace eng
