/*
 * Works out a setting's value: the mode picks the ends and lerp blends them, so 2 and 6 at 0.25
 * give 3.
 */
#include "engine/render/MinMaxCurve.h"

#include "engine/render/ColorMath.h"

namespace eng {

float MinMaxCurve::Evaluate(float time, float lerp) const {
  switch (mode_) {
    case CurveMode::Constant:
      return constantMax_;
    case CurveMode::TwoConstants:
      return Lerp(constantMin_, constantMax_, lerp);
    case CurveMode::Curve:
      // The multiplier scales curves alone; constants are returned as they are.
      return curveMax_.Evaluate(time) * multiplier_;
    case CurveMode::TwoCurves:
      return Lerp(curveMin_.Evaluate(time), curveMax_.Evaluate(time), lerp) * multiplier_;
  }
  return constantMax_;
}

}  // namespace eng
