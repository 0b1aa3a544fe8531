/*
 * Turns engine events on one object into calls of the callbacks stored here. Code takes the
 * listener from Get and assigns the callbacks it wants; the pointer and drag overrides then pass
 * through Call, while the selection methods test their callback themselves. The callbacks are not
 * told which object was hit, so one shared between objects must capture it.
 */
#pragma once
// Hands an object's drag, pointer and selection events, with their data, to plain callbacks.
// Nothing uses it in this build.
#include <functional>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/PointerHandlers.h"

// An event type reaches this class through its handler interface, so a new callback needs the
// matching base as well as an override.
class UIEventTriggerListener : public eng::Component,
                               public eng::IBeginDragHandler,
                               public eng::IDragHandler,
                               public eng::IEndDragHandler,
                               public eng::IPointerClickHandler,
                               public eng::IPointerDownHandler,
                               public eng::IPointerUpHandler,
                               public eng::IPointerEnterHandler,
                               public eng::IPointerExitHandler,
                               public eng::ISelectHandler {
  ENG_COMPONENT(UIEventTriggerListener)
 public:
  using DataDelegate = std::function<void(eng::PointerEventData&)>;
  using VoidDelegate = std::function<void()>;

  // The listener on the object, added when it has none.
  static UIEventTriggerListener* Get(eng::GameObject* object);

  // One slot per event: assigning again replaces the earlier callback, and whatever a callback
  // captures is held until it is replaced or the listener is gone.
  DataDelegate onBeginDrag, onDrag, onEndDrag, onClick, onDown, onUp, onEnter, onExit;
  VoidDelegate onSelect, onUpdateSelect;

  void OnBeginDrag(eng::PointerEventData& eventData) override { Call(onBeginDrag, eventData); }
  void OnDrag(eng::PointerEventData& eventData) override { Call(onDrag, eventData); }
  void OnEndDrag(eng::PointerEventData& eventData) override { Call(onEndDrag, eventData); }
  void OnPointerClick(eng::PointerEventData& eventData) override { Call(onClick, eventData); }
  void OnPointerDown(eng::PointerEventData& eventData) override { Call(onDown, eventData); }
  void OnPointerUp(eng::PointerEventData& eventData) override { Call(onUp, eventData); }
  void OnPointerEnter(eng::PointerEventData& eventData) override { Call(onEnter, eventData); }
  void OnPointerExit(eng::PointerEventData& eventData) override { Call(onExit, eventData); }
  void OnSelect() override {
    if (onSelect) onSelect();
  }
  // The engine sends no update-selected event; here for callers.
  void OnUpdateSelected() {
    if (onUpdateSelect) onUpdateSelect();
  }

 private:
  // The data goes on by reference, so a callback that changes it changes the engine's own event,
  // and one that keeps it for later must copy it.
  static void Call(const DataDelegate& delegate, eng::PointerEventData& eventData) {
    if (delegate) delegate(eventData);
  }
};
