#pragma once
// Base of the controls a pointer operates (buttons, toggles, sliders, input fields): whether it
// reacts at all, and what the pointer is doing to it. A press selects it in the event system.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;

  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return selected_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }

  static void DeclareFields(Fields<Selectable>& f) { f.Add("interactable", &Selectable::interactable_); }

 protected:
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace eng
