/*
 * Works out a setting's colour, with time as the place on a gradient and lerp as the blend between
 * two ends.
 */
#include "engine/render/MinMaxGradient.h"

#include "engine/render/ColorMath.h"

namespace eng {

MinMaxGradient MinMaxGradient::RandomColor(Gradient gradient) {
  // The constructor sets Gradient mode, so RandomColor has to be set after it.
  MinMaxGradient setting(std::move(gradient));
  setting.mode_ = GradientSettingMode::RandomColor;
  return setting;
}

Color MinMaxGradient::Evaluate(float time, float lerp) const {
  switch (mode_) {
    case GradientSettingMode::Color:
      return colorMax_;
    case GradientSettingMode::TwoColors:
      return Lerp(colorMin_, colorMax_, lerp);
    case GradientSettingMode::Gradient:
      return gradientMax_.Evaluate(time);
    case GradientSettingMode::TwoGradients:
      return Lerp(gradientMin_.Evaluate(time), gradientMax_.Evaluate(time), lerp);
    // Here lerp is the place on the gradient and time is ignored.
    case GradientSettingMode::RandomColor:
      return gradientMax_.Evaluate(lerp);
  }
  return colorMax_;
}

}  // namespace eng
