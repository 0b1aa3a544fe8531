#include "engine/render/CrossFadeShader.h"

#include <gtest/gtest.h>

#include "engine/render/TextureSampling.h"

namespace eng {
namespace {

// Four pixels in a row: the quarters of the picture.
std::shared_ptr<Texture> Quarters(std::vector<uint8_t> reds) {
  auto t = std::make_shared<Texture>("bg", 4, 1);
  std::vector<uint8_t> rgba;
  for (uint8_t r : reds) rgba.insert(rgba.end(), {r, 0, 0, 255});
  t->SetPixels(rgba);
  return t;
}

TEST(TextureSamplingTest, TakesTheNearestPixelAndWrapsRound) {
  const auto t = Quarters({0, 85, 170, 255});
  struct Case {
    float u;
    float red;
  };
  for (const Case& c : {Case{0, 0}, {0.3f, 85 / 255.0f}, {0.99f, 1}, {1.1f, 0}, {-0.1f, 1}})
    EXPECT_FLOAT_EQ(SampleTexture(*t, {c.u, 0.5f}).r, c.red) << "u " << c.u;
  EXPECT_EQ(SampleTexture(Texture("kept elsewhere", 4, 4), {0.5f, 0.5f}), Color::White());
}

TEST(CrossFadeShaderTest, BlendsTwoPicturesEachThroughItsOwnOffsetAndScale) {
  Material m{std::string(CrossFadeShader::kName)};
  m.SetTexture(CrossFadeShader::kMainTex, Quarters({0, 40, 80, 120}));
  m.SetTexture(CrossFadeShader::kSecondTex, Quarters({200, 240, 160, 255}));
  // The middle half of each picture, as the background shows it.
  for (std::string_view p : {CrossFadeShader::kMainTex, CrossFadeShader::kSecondTex}) {
    m.SetTextureScale(p, {0.5f, 1});
    m.SetTextureOffset(p, {0.25f, 0});
  }
  struct Case {
    float ratio, u, red;
  };
  const Case cases[] = {
      {0, 0.1f, 40},                         // u 0.3 of the main picture
      {0, 0.9f, 80},                         // u 0.7
      {1, 0.1f, 240},    {0.5f, 0.9f, 120},  // half of 80 and 160
      {1.5f, 0.9f, 160},  // the ratio goes past 1 on its last step; it shows the second picture
      {-1, 0.9f, 80},
  };
  for (const Case& c : cases) {
    m.SetFloat(CrossFadeShader::kRatio, c.ratio);
    EXPECT_NEAR(CrossFadeShader::Sample(m, {c.u, 0.5f}).r * 255, c.red, 1e-3f)
        << "ratio " << c.ratio << ", u " << c.u;
  }
  m.SetTexture(CrossFadeShader::kSecondTex, nullptr);
  m.SetFloat(CrossFadeShader::kRatio, 1);
  EXPECT_EQ(CrossFadeShader::Sample(m, {0.5f, 0.5f}), Color::White()) << "a missing picture reads white";
}

}  // namespace
}  // namespace eng
