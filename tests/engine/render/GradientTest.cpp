/*
 * Checks that a gradient sorts its keys, reads colour and alpha from two separate key lists, and
 * blends between keys or steps from one to the next by its mode. A single key holds for every
 * time, and an empty list falls back to white or opaque.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

void ExpectColorNear(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// Red at 0.2 to blue at 0.8 with alpha 1 at 0 fading to 0 at 0.5; keys given out of order.
Gradient RedToBlue(GradientMode mode) {
  return Gradient({{{0, 0, 1, 1}, 0.8f}, {{1, 0, 0, 1}, 0.2f}}, {{0, 0.5f}, {1, 0}}, mode);
}

TEST(GradientTest, EvaluatesColourAndAlphaKeysApart) {
  struct Case {
    GradientMode mode;
    float t;
    Color expected;
  };
  // Blending at 0.65 is (0.65 - 0.2) / 0.6 = 0.75 of the way from red to blue, while alpha ended
  // at 0.5. At 0.2 alpha is 1 - 0.2 / 0.5 = 0.6. In fixed mode a time between keys takes the later
  // key, so 0.21 is already blue.
  const Case cases[] = {
      {GradientMode::Blend, -1, {1, 0, 0, 1}},  // clamped to 0: before the first colour key
      {GradientMode::Blend, 0, {1, 0, 0, 1}},
      {GradientMode::Blend, 0.2f, {1, 0, 0, 0.6f}},  // alpha is already on its way down
      {GradientMode::Blend, 0.5f, {0.5f, 0, 0.5f, 0}},
      {GradientMode::Blend, 0.65f, {0.25f, 0, 0.75f, 0}},
      {GradientMode::Blend, 1, {0, 0, 1, 0}},
      {GradientMode::Blend, 2, {0, 0, 1, 0}},
      {GradientMode::Fixed, 0.2f, {1, 0, 0, 0}},  // on a key: that key's colour; alpha takes the next key
      {GradientMode::Fixed, 0.21f, {0, 0, 1, 0}},
      {GradientMode::Fixed, 0.1f, {1, 0, 0, 0}},
      {GradientMode::Fixed, 0, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    ExpectColorNear(
        RedToBlue(c.mode).Evaluate(c.t), c.expected,
        std::string(c.mode == GradientMode::Blend ? "blend" : "fixed") + " at " + std::to_string(c.t));
  }
}

TEST(GradientTest, KeysComeBackSortedAndMissingKeysReadWhiteAndOpaque) {
  const Gradient g = RedToBlue(GradientMode::Blend);
  // The constructor was given the key at 0.8 first.
  ASSERT_EQ(g.colorKeys().size(), 2u);
  EXPECT_EQ(g.colorKeys()[0].time, 0.2f);
  EXPECT_EQ(g.colorKeys()[1].time, 0.8f);

  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
  const Gradient alphaOnly({}, {{0.25f, 0}});
  EXPECT_EQ(alphaOnly.Evaluate(0.7f), Color(1, 1, 1, 0.25f));
  const Gradient colourOnly({{{0, 1, 0, 0}, 0}}, {});
  EXPECT_EQ(colourOnly.Evaluate(0.7f), Color(0, 1, 0, 1)) << "a colour key's own alpha is not used";
}

TEST(GradientTest, TwoColorsRunsFromOneToTheOther) {
  // The alphas of both colours become alpha keys, so the middle is half transparent.
  const Gradient g = Gradient::TwoColors({1, 0, 0, 1}, {1, 0, 0, 0});
  ExpectColorNear(g.Evaluate(0.5f), {1, 0, 0, 0.5f}, "middle");
  EXPECT_EQ(g.Evaluate(1), Color(1, 0, 0, 0));
}

}  // namespace
}  // namespace eng
