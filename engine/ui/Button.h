#pragma once
// Raises onClick when clicked (pressed and released over it, without dragging) while it is
// interactable.
#include "engine/kernel/Signal.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Button)
 public:
  Signal<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;

  static void DeclareFields(Fields<Button>& f) { f.Include<Selectable>(); }
};

}  // namespace eng
