#pragma once
// Easing curves: map the fraction of a tween's time that has passed to the fraction of the way
// its value has gone. Templates name them ("positionEase": "OutBack").
#include "engine/kernel/FieldValue.h"

namespace eng {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

ENG_ENUM_MEMBERS(Ease, {"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
                 {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
                 {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
                 {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart},
                 {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint},
                 {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
                 {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc},
                 {"InOutCirc", Ease::InOutCirc}, {"InElastic", Ease::InElastic},
                 {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                 {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
                 {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
                 {"InOutBounce", Ease::InOutBounce})

// Single tweens start with OutQuad; sequences with Linear, so that their children's own curves
// show unchanged.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr Ease kDefaultSequenceEase = Ease::Linear;
// How far the Back curves overshoot; for the Elastic curves it is the amplitude.
inline constexpr float kEaseOvershoot = 1.70158f;

// The curve at t (0..1). overshootOrAmplitude shapes Back and Elastic; period (0: the curve's own)
// shapes Elastic. Every curve answers exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kEaseOvershoot, float period = 0);

}  // namespace eng
