/*
 * Checks the colour setting in each of its modes, where time picks a point on a gradient and the
 * random fraction picks between two choices.
 */
#include "engine/render/MinMaxGradient.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(MinMaxGradientTest, EachModeEvaluatesByTimeAndRandomFraction) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, clearBlue{0, 0, 1, 0};
  const Gradient redToBlue = Gradient::TwoColors(red, blue);
  const Gradient redToClear = Gradient::TwoColors(red, {1, 0, 0, 0});
  struct Case {
    const char* what;
    MinMaxGradient setting;
    float t, lerp;
    Color expected;
  };
  // For two gradients at 0.5, the first gives (0.5, 0, 0.5, 1) and the second (1, 0, 0, 0.5);
  // their middle is (0.75, 0, 0.25, 0.75). A random point reads the gradient at the fraction,
  // 0.25, and ignores the time.
  const Case cases[] = {
      {"one colour", MinMaxGradient(blue), 0.7f, 0.9f, blue},
      {"between two colours", MinMaxGradient(red, clearBlue), 0.7f, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
      {"a gradient by time", MinMaxGradient(redToBlue), 0.75f, 0.1f, {0.25f, 0, 0.75f, 1}},
      {"between two gradients", MinMaxGradient(redToBlue, redToClear), 0.5f, 0.5f, {0.75f, 0, 0.25f, 0.75f}},
      {"a random point of a gradient",
       MinMaxGradient::RandomColor(redToBlue),
       0.9f,
       0.25f,
       {0.75f, 0, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    const Color got = c.setting.Evaluate(c.t, c.lerp);
    EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.what;
    EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.what;
    EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.what;
    EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.what;
  }
}

}  // namespace
}  // namespace eng
