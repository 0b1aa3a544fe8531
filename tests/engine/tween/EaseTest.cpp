/*
 * Checks EaseValue against a table of known values and against properties that tie the curves
 * together. The table covers the named curves at their ends and half way; mirroring, overshoot and
 * out-of-range times are checked on chosen curves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace eng::test {
namespace {

// Only the middle value is stored, since all curves share 0 and 1 at the ends.
struct Reference {
  Ease ease;
  float atHalf;
};

// Closed forms at one half (sqrt(2)/2, sqrt(3)/2, 2^-5, ...); the elastic and back values come from
// an independent evaluation of their formulas with amplitude or overshoot 1.70158.
const Reference kReferences[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},     {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},           {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},         {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},        {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},       {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},        {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},     {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.05288374f}, {Ease::OutElastic, 0.97836626f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},     {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},     {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

// Finds the name for failure messages; a value without a name gives "?".
std::string NameOf(Ease ease) {
  for (const auto& m : EnumMembers(ease))
    if (m.value == ease) return std::string(m.name);
  return "?";
}

TEST(Ease, EveryCurveMatchesItsReferenceAtTheEndsAndHalfWay) {
  // Without this check, a new ease left out of the table would go untested unnoticed.
  ASSERT_EQ(std::size(kReferences), EnumMembers(Ease{}).size()) << "every named ease has a reference";
  for (const Reference& r : kReferences) {
    EXPECT_EQ(EaseValue(r.ease, 0), 0) << NameOf(r.ease);
    EXPECT_EQ(EaseValue(r.ease, 1), 1) << NameOf(r.ease);
    EXPECT_NEAR(EaseValue(r.ease, 0.5f), r.atHalf, 1e-6) << NameOf(r.ease);
  }
}

TEST(Ease, InCurvesMirrorOutCurves) {
  // An in curve is its out curve turned by half a circle: InCubic at 0.1 is 0.001, and 1 -
  // OutCubic(0.9) is 1 - 0.999.
  const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},
                           {Ease::InCubic, Ease::OutCubic},
                           {Ease::InExpo, Ease::OutExpo},
                           {Ease::InBack, Ease::OutBack},
                           {Ease::InBounce, Ease::OutBounce}};
  for (const auto& p : pairs)
    for (float t : {0.1f, 0.3f, 0.8f})
      EXPECT_NEAR(EaseValue(p[0], t), 1 - EaseValue(p[1], 1 - t), 1e-6) << NameOf(p[0]) << " at " << t;
}

TEST(Ease, OvershootShapesBackCurves) {
  // No overshoot turns OutBack into OutCubic; a larger one dips InBack further below zero.
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6);
  // At 0.3 an overshoot of 3 gives about -0.162, the default about -0.080.
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f, 3), EaseValue(Ease::InBack, 0.3f));
}

TEST(Ease, OutsideZeroToOneIsPinnedToTheEnds) {
  // Both curves leave the range by design, so the time must be pinned, not the result; InBack
  // would give about 5.29 at 1.5.
  EXPECT_EQ(EaseValue(Ease::OutElastic, -0.5f), 0);
  EXPECT_EQ(EaseValue(Ease::InBack, 1.5f), 1);
}

}  // namespace
}  // namespace eng::test
