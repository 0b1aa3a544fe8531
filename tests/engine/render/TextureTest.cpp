/*
 * Checks that a texture accepts only pixel data of its exact size, and that sprites derive their
 * rect and UVs from the texture.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

TEST(TextureTest, PixelsMustFitTheSize) {
  Texture t("tile", 2, 1);
  EXPECT_FALSE(t.hasPixels());
  EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
  {
    LogCapture log;
    // A 2 x 1 picture needs 2 * 1 * 4 = 8 bytes, so 4 are refused.
    EXPECT_FALSE(t.SetPixels(std::vector<uint8_t>(4, 255)));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "4 bytes of pixels for 2 x 1"));
  }
  ASSERT_TRUE(t.SetPixels({255, 0, 0, 255, 0, 0, 255, 0}));
  EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t.GetPixel(1, 0), Color(0, 0, 1, 0));
  EXPECT_EQ(t.GetPixel(2, 0), Color::Clear()) << "outside the picture";
}

TEST(SpriteTest, RectDefaultsToTheWholeTextureAndGivesItsUvs) {
  auto atlas = std::make_shared<Texture>("PlayingSprite", 200, 100);
  const Sprite whole("all", atlas);
  EXPECT_EQ(whole.rect(), Rect(0, 0, 200, 100));
  const Sprite part("tile_tap", atlas, Rect(50, 25, 100, 50), {0.5f, 0}, {10, 10, 10, 10});
  // The rect is divided by the texture's size: 50/200 and 25/100 for the corner, 100/200 and
  // 50/100 for the extent.
  EXPECT_EQ(part.uvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
  EXPECT_EQ(part.size(), Vector2(100, 50));
  EXPECT_FALSE(part.border().empty());
}

}  // namespace
}  // namespace eng
