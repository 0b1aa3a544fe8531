/*
 * Checks piecewise linear curves, and the setting built on them that is a constant, a curve or a
 * random value between two of either.
 */
#include "engine/render/MinMaxCurve.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(AnimationCurveTest, JoinsKeysByLinesAndHoldsOutsideThem) {
  // The keys are given out of order. At 0.25, halfway between 2 and 1, the curve reads 1.5.
  const AnimationCurve curve({{1, 0}, {0, 2}, {0.5f, 1}});
  struct Case {
    float t, expected;
  };
  for (const Case& c : {Case{-1, 2}, {0, 2}, {0.25f, 1.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}, {3, 0}})
    EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << "at " << c.t;
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(MinMaxCurveTest, EachModeEvaluatesByTimeAndRandomFraction) {
  const AnimationCurve down = AnimationCurve::Linear(0, 1, 1, 0);
  const AnimationCurve up = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    const char* what;
    MinMaxCurve curve;
    float t, lerp, expected;
  };
  // Between two curves at time 0.25, down reads 0.75 and up 0.25; half way is 0.5, and the
  // multiplier 2 makes it 1.
  const Case cases[] = {
      {"constant ignores both", MinMaxCurve(4), 0.3f, 0.9f, 4},
      {"two constants by the fraction", MinMaxCurve(2, 6), 0.3f, 0.25f, 3},
      {"a curve by time, times its multiplier", MinMaxCurve(10, down), 0.3f, 0.9f, 7},
      {"between two curves", MinMaxCurve(2, down, up), 0.25f, 0.5f, 1},
      {"between two curves at the lower end", MinMaxCurve(2, down, up), 0.25f, 0, 1.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t, c.lerp), c.expected) << c.what;
}

}  // namespace
}  // namespace eng
