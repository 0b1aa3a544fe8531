#pragma once
// One walk over the scene that finds everything the canvases draw, with what drawing and pointer
// hit tests need to know about each, in draw order: sorting layer index, then sorting order, then
// hierarchy order (parents before children, siblings in order, components in order).
//
// A graphic counts when it is enabled on an active object under an enabled canvas; it takes its
// canvas's sorting (a nested canvas's own only when it overrides sorting). Renderers count wherever
// they are and sort with their own layer and order.
#include <optional>
#include <vector>

#include "engine/kernel/Rect.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

class Canvas;
class Component;
class Graphic;
class Renderer;

struct UiElement {
  Graphic* graphic = nullptr;  // one of these two
  Renderer* renderer = nullptr;
  const Canvas* canvas = nullptr;  // the nearest enabled canvas; null outside canvases
  int sortingLayer = 0;
  int sortingOrder = 0;
  Affine2D world;            // the element's local units to screen pixels
  Rect rect;                 // the element's box in local units
  std::optional<Rect> clip;  // screen pixels; none when no mask is above it (always for renderers)
  GroupState group;
  bool drawn = true;         // false for the graphic of a mask that hides it
  bool raycastable = false;  // its canvas has an enabled graphic raycaster

  Component* component() const;
  // The graphic's alpha times the groups'; 1 for renderers.
  float alpha() const;
  bool ClipContains(Vector2 screen) const { return !clip || clip->Contains(screen); }
};

// Every element of the scene, bottom first.
std::vector<UiElement> CollectUiElements();
// The same into a buffer kept by the caller (cleared first), which saves reallocating it each frame.
void CollectUiElements(std::vector<UiElement>& out);

}  // namespace eng
