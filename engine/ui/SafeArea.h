#pragma once
// Anchors that make a canvas child (the "SafeArea" object) cover exactly the screen's usable area.
#include "engine/kernel/Rect.h"
#include "engine/kernel/Vector.h"

namespace eng {

class RectTransform;

struct AnchorRange {
  Vector2 min;
  Vector2 max;
  bool operator==(const AnchorRange&) const = default;
};

// The area (pixels, y from the bottom) as fractions of the screen, clamped to 0..1. A screen
// without width or height answers the full range on that axis.
AnchorRange SafeAreaAnchors(const Rect& areaPixels, Vector2 screenPixels);
// The same for the current Screen.
AnchorRange SafeAreaAnchors(const Rect& areaPixels);
// Places the panel on the area: anchors from it, no offset, no extra size.
void ApplySafeArea(RectTransform& panel, const Rect& areaPixels);

}  // namespace eng
