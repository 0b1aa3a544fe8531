#pragma once
// A particle setting that is a number, a random number between two, a curve over time, or a
// random value between two curves. The random part is the caller's: it passes the fraction.
#include "engine/kernel/FieldValue.h"
#include "engine/render/AnimationCurve.h"

namespace eng {

enum class CurveMode { Constant, TwoConstants, Curve, TwoCurves };
ENG_ENUM_MEMBERS(CurveMode, {"Constant", CurveMode::Constant}, {"TwoConstants", CurveMode::TwoConstants},
                 {"Curve", CurveMode::Curve}, {"TwoCurves", CurveMode::TwoCurves})

class MinMaxCurve {
 public:
  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMax_(constant) {}  // implicit: a plain number is a setting
  MinMaxCurve(float min, float max) : mode_(CurveMode::TwoConstants), constantMin_(min), constantMax_(max) {}
  MinMaxCurve(float multiplier, AnimationCurve curve)
      : mode_(CurveMode::Curve), multiplier_(multiplier), curveMax_(std::move(curve)) {}
  MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
      : mode_(CurveMode::TwoCurves),
        multiplier_(multiplier),
        curveMin_(std::move(min)),
        curveMax_(std::move(max)) {}

  CurveMode mode() const { return mode_; }
  // The value in Constant mode; the upper end in TwoConstants.
  float constant() const { return constantMax_; }
  float constantMin() const { return constantMin_; }
  float constantMax() const { return constantMax_; }
  float curveMultiplier() const { return multiplier_; }
  // The curve in Curve mode; the upper curve in TwoCurves.
  const AnimationCurve& curve() const { return curveMax_; }
  const AnimationCurve& curveMin() const { return curveMin_; }
  const AnimationCurve& curveMax() const { return curveMax_; }

  // time is the normalised time of what the setting describes (the system's cycle or a particle's
  // life); lerp (0..1) picks between the two ends of the random modes.
  float Evaluate(float time, float lerp = 0) const;

  bool operator==(const MinMaxCurve&) const = default;

 private:
  CurveMode mode_ = CurveMode::Constant;
  float constantMin_ = 0;
  float constantMax_ = 0;
  float multiplier_ = 1;
  AnimationCurve curveMin_;
  AnimationCurve curveMax_;
};

}  // namespace eng
