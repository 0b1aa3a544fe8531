/*
 * Picks the pixels per UI unit from the scaler's mode and the screen size, falling back to 1 for
 * unusable sizes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1;
  const Vector2 ref = referenceResolution_;
  if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
  const float wide = screen.x / ref.x;
  const float tall = screen.y / ref.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(wide, tall);
    case ScreenMatchMode::Shrink:
      return std::max(wide, tall);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  // Opposite ratios cancel out in log space: 2 and 0.5 at a match of 0.5 give 1, where a plain
  // average would give 1.25.
  const float logScale = std::lerp(std::log2(wide), std::log2(tall), match);
  return std::exp2(logScale);
}

}  // namespace eng
