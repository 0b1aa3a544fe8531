#pragma once
// How big a UI unit is on the screen, for the root canvas on the same object.
//
// ScaleWithScreenSize blends, in log2 space, the width ratio and the height ratio of the screen to
// the reference resolution: scale = 2^lerp(log2(w / refW), log2(h / refH), match), so that a match
// of 0 fits the width, 1 the height, and values between keep the area change balanced. Expand takes
// the smaller ratio (the whole reference fits), Shrink the larger. The canvas is then
// screen / scale UI units. A screen or reference without area answers a scale of 1.
#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Vector.h"

namespace eng {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENG_ENUM_MEMBERS(ScaleMode, {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize})

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENG_ENUM_MEMBERS(ScreenMatchMode, {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                 {"Expand", ScreenMatchMode::Expand}, {"Shrink", ScreenMatchMode::Shrink})

class CanvasScaler : public Component {
  ENG_COMPONENT(CanvasScaler)
 public:
  static constexpr Vector2 kDefaultReferenceResolution{1080, 1920};

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
  // 0 matches the width, 1 the height; clamped to 0..1 when used.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  // The factor of ConstantPixelSize.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // Pixels per UI unit on a screen of that size in pixels.
  float ScaleFactorFor(Vector2 screenPixels) const;

  static void DeclareFields(Fields<CanvasScaler>& f) {
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode_);
    f.Add("referenceResolution", &CanvasScaler::referenceResolution_);
    f.Add("screenMatchMode", &CanvasScaler::screenMatchMode_);
    f.Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
    f.Add("scaleFactor", &CanvasScaler::scaleFactor_);
  }

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_ = kDefaultReferenceResolution;
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace eng
