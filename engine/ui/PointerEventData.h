#pragma once
// What a pointer handler learns about the pointer: positions are screen pixels, y up (the game
// maps them to canvas units itself: x / Screen::width() * canvas width).
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"

namespace eng {

class Graphic;

enum class PointerButton { Left, Right, Middle };

// The graphic a pointer is over.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;  // position in draw order, higher on top

  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
  int pointerId = 0;  // the finger id; the desktop mouse is 0
  PointerButton button = PointerButton::Left;
  Vector2 position;       // now
  Vector2 delta;          // since the previous frame
  Vector2 pressPosition;  // where it went down
  Vector2 scrollDelta;    // scroll events only

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object under the pointer that got the last enter
  Ref<GameObject> pointerPress;     // the handler of the press, which gets the release
  Ref<GameObject> rawPointerPress;  // the object pressed, handler or not
  Ref<GameObject> pointerDrag;      // the handler of drags from this press

  bool eligibleForClick = false;  // cleared when a drag starts
  bool dragging = false;
  // A press handler may clear it to start dragging at the first move (sliders do).
  bool useDragThreshold = true;
  int clickCount = 0;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace eng
