/*
 * Checks reading and writing colours as hex text, including a round trip between the two.
 */
#include <gtest/gtest.h>

#include "engine/kernel/Color.h"

namespace eng {
namespace {

TEST(ColorTest, ReadsSixOrEightHexDigitsAfterAHash) {
  struct Case {
    const char* text;
    std::optional<Color> color;
  };
  // Each pair of digits is a byte divided by 255, so 40 becomes 64/255 and an alpha of 80 becomes
  // 128/255. Any length but six or eight digits gives no colour.
  const Case cases[] = {
      {"#FF4040", Color{1, 64 / 255.0f, 64 / 255.0f, 1}},
      {"#ff4040", Color{1, 64 / 255.0f, 64 / 255.0f, 1}},
      {"#00000000", Color::Clear()},
      {"#FFFFFF80", Color{1, 1, 1, 128 / 255.0f}},
      {"FF4040", std::nullopt},
      {"#FF404", std::nullopt},
      {"#FF40400", std::nullopt},
      {"#FF4040FF0", std::nullopt},
      {"#GG4040", std::nullopt},
      {"#FF 040", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.color) << c.text;
}

TEST(ColorTest, WritesOpaqueColoursWithoutAlphaAndRoundsToBytes) {
  EXPECT_EQ((Color{1, 64 / 255.0f, 0, 1}).ToHex(), "#FF4000");
  // 0.5 times 255 is 127.5, which rounds to 128, written 80.
  EXPECT_EQ((Color{0, 0, 1, 0.5f}).ToHex(), "#0000FF80");
  EXPECT_EQ((Color{2, -1, 0.5f, 1}).ToHex(), "#FF0080") << "out-of-range channels are clamped";
  // An alpha of 00 or FE must survive; only FF is left out.
  for (const char* hex : {"#12AB9F", "#12AB9F00", "#000000FE"}) EXPECT_EQ(Color::FromHex(hex)->ToHex(), hex);
}

}  // namespace
}  // namespace eng
