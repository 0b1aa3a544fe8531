/*
 * Pins the channel formulas of the blend modes to worked values, then checks that whole colours go
 * through them channel by channel, alpha included.
 */
#include "gameplay/ColorBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using ColorBlend::Mode;

struct BlendCase {
  Mode mode;
  float b, c, expected;
};

TEST(ColorBlendTest, ChannelFormulasAtTheirEdges) {
  // Overlay of 0.25 and 0.8 is 0.398 and not 0.4, because the product is divided by a half point
  // slightly above 0.5. Results are not clamped: LinearBurn gives 0.5 + 0.25 - 1 = -0.25 and
  // LinearDodge 1.25.
  const std::vector<BlendCase> cases = {
      {Mode::Overlay, 0.25f, 0.8f, 0.398f},     {Mode::HardLight, 0.25f, 0.8f, 0.701f},
      {Mode::Multiply, 0.5f, 0.5f, 0.25f},      {Mode::Screen, 0.5f, 0.5f, 0.75f},
      {Mode::LinearBurn, 0.5f, 0.25f, -0.25f},  {Mode::LinearDodge, 0.75f, 0.5f, 1.25f},
      {Mode::ColorBurn, 0.5f, 0.5f, 0.0f},      {Mode::ColorDodge, 0.25f, 0.5f, 0.5f},
      {Mode::Overlay, ColorBlend::halfRate, 1, 1},  // the switch point goes down the lower branch
      {Mode::SoftLight, 0.25f, 0, 0.0625f},     {Mode::SoftLight, 0.25f, 1, 0.5f},
      {Mode::VividLight, 0.5f, 0.25f, 0.0f},    {Mode::VividLight, 0.5f, 0.75f, 1.0f},
      // Divisions by zero answer the limits.
      {Mode::ColorBurn, 0.5f, 0, 0},            {Mode::ColorDodge, 0.5f, 1, 1},
      {Mode::VividLight, 0.5f, 0, 0},           {Mode::VividLight, 0.5f, 1, 1},
  };
  for (const BlendCase& t : cases) {
    const float got = ColorBlend::Channel(t.mode, t.b, t.c);
    EXPECT_TRUE(std::isfinite(got)) << static_cast<int>(t.mode);
    EXPECT_NEAR(got, t.expected, 0.001f) << static_cast<int>(t.mode) << " b " << t.b << " c " << t.c;
  }
}

TEST(ColorBlendTest, NormalMixCapsThePercentAndAlphaIsBlendedToo) {
  const eng::Color b{0, 0.5f, 1, 1}, c{1, 1, 0, 0};
  // A percent of 1.5 counts as 1, so the result is exactly c, with its alpha of 0.
  const eng::Color full = ColorBlend::BlendNormal(b, c, 1.5f);
  EXPECT_FLOAT_EQ(full.r, 1);
  EXPECT_FLOAT_EQ(full.b, 0);
  EXPECT_FLOAT_EQ(full.a, 0);
  const eng::Color none = ColorBlend::BlendNormal(b, c, 0);
  EXPECT_FLOAT_EQ(none.g, 0.5f);
  EXPECT_FLOAT_EQ(none.a, 1);
  // Alpha is multiplied like the colours: 0.5 * 0.5 = 0.25.
  const eng::Color multiplied = ColorBlend::Blend(Mode::Multiply, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 1, 0, 0.5f});
  EXPECT_FLOAT_EQ(multiplied.r, 0.25f);
  EXPECT_FLOAT_EQ(multiplied.g, 0.5f);
  EXPECT_FLOAT_EQ(multiplied.b, 0);
  EXPECT_FLOAT_EQ(multiplied.a, 0.25f);
}

}  // namespace
