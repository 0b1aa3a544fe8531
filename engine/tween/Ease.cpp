/*
 * Evaluates easing curves. EaseValue pins both ends and passes the times between to Curve, which
 * picks the formula for the enum value; the work is done in double and narrowed to float at the
 * end. Outside the elastic family, each Out curve is its In curve turned half around, 1 - In(1 -
 * t). The InOut forms run an In half up to the middle and an Out half after it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Elastic periods used when the caller gives none, as fractions of the tween's time.
constexpr double kElasticPeriod = 0.3;
constexpr double kInOutElasticPeriod = kElasticPeriod * 1.5;
// InOutBack overshoots each half by this much more, so that it reaches as far as InBack.
constexpr double kInOutBackScale = 1.525;

double Power(double t, int n) {
  double v = 1;
  for (int i = 0; i < n; ++i) v *= t;
  return v;
}

double InPower(double t, int n) {
  return Power(t, n);
}
double OutPower(double t, int n) {
  return 1 - Power(1 - t, n);
}
// Both halves meet at 0.5. For n = 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives
// 0.875.
double InOutPower(double t, int n) {
  return t < 0.5 ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

// Phase shift that makes the elastic curve start from rest for the given amplitude.
double ElasticShift(double& amplitude, double period) {
  // asin accepts nothing above 1, so a smaller amplitude is raised to 1, where the shift is a
  // quarter period. The raise goes through the reference because the callers multiply by the
  // amplitude afterwards.
  if (amplitude < 1) {
    amplitude = 1;
    return period / 4;
  }
  // Chosen so that amplitude * sin(shift * 2 pi / period) is 1, which lands the undamped end of
  // the wave on 0 or 1. Amplitude 1.70158 with period 0.3 gives about 0.03.
  return period / kTwoPi * std::asin(1 / amplitude);
}

double InElastic(double t, double amplitude, double period) {
  if (period == 0) period = kElasticPeriod;
  const double s = ElasticShift(amplitude, period);
  // Time now runs from -1 to 0, so the swing grows to its full size at the end.
  t -= 1;
  return -(amplitude * std::pow(2, 10 * t) * std::sin((t - s) * kTwoPi / period));
}

double OutElastic(double t, double amplitude, double period) {
  if (period == 0) period = kElasticPeriod;
  const double s = ElasticShift(amplitude, period);
  return amplitude * std::pow(2, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

double InOutElastic(double t, double amplitude, double period) {
  if (period == 0) period = kInOutElasticPeriod;
  const double s = ElasticShift(amplitude, period);
  // Time now runs from -1 to 1, and the period counts on this doubled scale: 0.45 here lasts 0.225
  // of the tween. Both halves give 0.5 at the middle.
  t = 2 * t - 1;
  const double wave = std::sin((t - s) * kTwoPi / period);
  if (t < 0) return -0.5 * amplitude * std::pow(2, 10 * t) * wave;
  return 0.5 * amplitude * std::pow(2, -10 * t) * wave + 1;
}

// Negative while t < s / (s + 1). With s = 1.70158 that is until about 0.63, dipping to about
// -0.1.
double InBack(double t, double s) {
  return t * t * ((s + 1) * t - s);
}

double OutBack(double t, double s) {
  // Measured back from the end: the cubic is zero at t = 1 and overshoots above 1 before it.
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

double InOutBack(double t, double s) {
  s *= kInOutBackScale;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

double OutBounce(double t) {
  // Four arcs of one parabola, each landing at 1 and bouncing lower.
  constexpr double k = 7.5625;
  // k is d squared, so the first arc is (d * t) squared and reaches 1 at t = 1 / d. Each later arc
  // is centred on its lowest point; the second is 0.5 / d wide to either side, adding 0.25 to its
  // floor of 0.75 to meet 1 again.
  constexpr double d = 2.75;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return k * t * t + 0.984375;
}

double InBounce(double t) {
  return 1 - OutBounce(1 - t);
}

double InOutBounce(double t) {
  return t < 0.5 ? InBounce(2 * t) / 2 : OutBounce(2 * t - 1) / 2 + 0.5;
}

double Curve(Ease ease, double t, double s, double period) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // Gives 2^-10, about 0.001, at t = 0 rather than 0, which is why EaseValue pins the ends.
      return std::pow(2, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic:
      return InElastic(t, s, period);
    case Ease::OutElastic:
      return OutElastic(t, s, period);
    case Ease::InOutElastic:
      return InOutElastic(t, s, period);
    case Ease::InBack:
      return InBack(t, s);
    case Ease::OutBack:
      return OutBack(t, s);
    case Ease::InOutBack:
      return InOutBack(t, s);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOutBounce(t);
  }
  // A value outside the enum moves linearly.
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
  // The exponential and elastic formulas only come near the ends; pin them.
  if (t <= 0) return 0;
  // Later times are held at 1 too; past it the circular curves would take the root of a negative
  // number.
  if (t >= 1) return 1;
  return static_cast<float>(Curve(ease, t, overshootOrAmplitude, period));
}

}  // namespace eng
