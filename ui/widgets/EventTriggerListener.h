#pragma once
// Hands an object's pointer and selection events to plain callbacks, for code that wants a tap
// without a button. Nothing uses it in this build.
#include <functional>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Routine.h"
#include "engine/ui/PointerHandlers.h"

class EventTriggerListener : public eng::Component,
                             public eng::IPointerClickHandler,
                             public eng::IPointerDownHandler,
                             public eng::IPointerUpHandler,
                             public eng::IPointerEnterHandler,
                             public eng::IPointerExitHandler,
                             public eng::IScrollHandler,
                             public eng::ISelectHandler,
                             public eng::IDeselectHandler {
  ENG_COMPONENT(EventTriggerListener)
 public:
  using VoidDelegate = std::function<void(eng::GameObject*)>;
  using DataDelegate = std::function<void(eng::GameObject*, eng::PointerEventData&)>;
  using PressDelegate = std::function<void(bool)>;
  static constexpr float kDelayedClickSeconds = 0.125f;

  // The listener on the object, added when it has none.
  static EventTriggerListener* Get(eng::GameObject* object);

  VoidDelegate onClick, onDown, onUp, onEnter, onExit, onSelect, onDeselect, onSubmit, onCancel,
      onUpdateSelect, onEnable;
  DataDelegate onScroll, onMove;
  PressDelegate onPress;

  void OnPointerClick(eng::PointerEventData& eventData) override;
  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void OnPointerEnter(eng::PointerEventData& eventData) override;
  void OnPointerExit(eng::PointerEventData& eventData) override;
  void OnScroll(eng::PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  // Keyboard and pad navigation: the engine sends none of these, they are here for callers.
  void OnMove(eng::PointerEventData& eventData);
  void OnSubmit();
  void OnCancel();
  void OnUpdateSelected();

  // The click after a short pause; never started in this build.
  eng::Routine DelayedClick();

 protected:
  void OnEnable() override;
};
