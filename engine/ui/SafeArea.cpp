/*
 * Turns a pixel rectangle into anchor fractions of the screen, one axis at a time, and pins a
 * panel to them.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/kernel/Screen.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Start and end of [start, start + length] as fractions of extent.
void Fractions(float start, float length, float extent, float& lo, float& hi) {
  if (extent <= 0) {
    lo = 0;
    hi = 1;
    return;
  }
  lo = std::clamp(start / extent, 0.0f, 1.0f);
  // A start of 100 and length of 800 on an extent of 1000 give 0.1 and 0.9.
  hi = std::clamp((start + length) / extent, 0.0f, 1.0f);
}

}  // namespace

AnchorRange SafeAreaAnchors(const Rect& area, Vector2 screen) {
  AnchorRange range;
  Fractions(area.x, area.width, screen.x, range.min.x, range.max.x);
  Fractions(area.y, area.height, screen.y, range.min.y, range.max.y);
  return range;
}

AnchorRange SafeAreaAnchors(const Rect& area) {
  return SafeAreaAnchors(area,
                         Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

void ApplySafeArea(RectTransform& panel, const Rect& area) {
  const AnchorRange range = SafeAreaAnchors(area);
  // Zero offset and zero extra size leave the anchors alone to decide the panel's box.
  panel.SetAnchoredPosition(Vector2::zero());
  panel.SetSizeDelta(Vector2::zero());
  panel.SetAnchorMin(range.min);
  panel.SetAnchorMax(range.max);
}

}  // namespace eng
