#pragma once
// Turns this frame's touches into pointer events on UI elements. While enabled it runs in the
// frame's input phase; the current one (the last enabled) is the only one that does.
//
// Each frame, for each touch (the desktop mouse is finger 0), the element under the finger is found
// from the top of the draw order among the raycast targets of canvases that have a graphic
// raycaster, respecting masks and canvas groups that do not block raycasts. Then:
//   - a press sends down to the element (or its nearest ancestor that handles it); that handler, or
//     else the nearest click handler, has taken the press;
//   - the element that took the press gets the release, wherever the finger is by then, and a
//     click follows only when the finger is released over it and no drag started;
//   - once the finger has travelled dragThreshold pixels from where it went down, the nearest drag
//     handler gets begin drag, then a drag per move, then end drag at the release; a drag cancels
//     the click (and releases the press at once when another element took it);
//   - whenever the element under a held finger changes, because the finger moved or because the
//     element moved away or disappeared, the old one gets exit and the new one enter; the release
//     exits too.
// Events go to pointers by finger id, so several fingers act independently. Hit tests map the pixel
// position through each element's placement (its canvas's scale included), so handlers get pixels
// and convert to canvas units only when they need them.
#include <map>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiElements.h"

namespace eng {

class EventSystem : public Component {
  ENG_COMPONENT(EventSystem)
 public:
  // A drag starts this far from the press at 160 dpi, in proportion at other densities (26 pixels
  // on the 420 dpi phone), so that it is the same distance under the finger everywhere.
  static constexpr float kDragThresholdAtReferenceDpi = 10;
  static constexpr float kReferenceDpi = 160;

  static EventSystem* current() { return current_.Get(); }

  // Pixels; from the screen's dpi unless set.
  float dragThreshold() const;
  // Below 0: back to the one from the screen's dpi.
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object and selects the new one (null: none).
  void SetSelectedGameObject(GameObject* object);

  // Whether the finger is down over a UI element (finger -1 is the mouse, finger 0).
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // What the pointer of that finger knows; null while the finger is up.
  const PointerEventData* pointer(int pointerId) const;

  // Every raycast target under a screen point, top first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screen);

  // A scroll at a screen point (mouse wheel, trackpad), sent with the next dispatch.
  void QueueScroll(Vector2 screen, Vector2 delta);
  // One dispatch of this frame's input; the input phase calls it.
  void Process();

  static void DeclareFields(Fields<EventSystem>& f) { f.Add("dragThreshold", &EventSystem::dragThreshold_); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Scroll {
    Vector2 position;
    Vector2 delta;
  };
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // entered, innermost first
  };

  void Dispatch();
  static std::vector<RaycastResult> Raycast(const std::vector<UiElement>& elements, Vector2 screen, bool all);
  void Press(Pointer& p, GameObject* over);
  void Release(Pointer& p, GameObject* over, bool canceled);
  void Drag(Pointer& p);
  void EnterAndExit(Pointer& p, GameObject* over);
  void DeselectIfSelectionChanged(GameObject* pressed);
  void DispatchScrolls(const std::vector<UiElement>& elements);

  static inline Ref<EventSystem> current_;

  void ReleaseAll();

  float dragThreshold_ = -1;
  int hook_ = 0;
  bool processing_ = false;
  bool releasePending_ = false;  // disabled while dispatching: let go once the dispatch ends
  Ref<GameObject> selected_;
  std::map<int, Pointer> pointers_;
  std::vector<UiElement> elements_;  // this frame's, kept to reuse the buffer
  std::vector<Scroll> scrolls_;
};

}  // namespace eng
