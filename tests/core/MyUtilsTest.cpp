/*
 * Checks that hex colours of 3, 4, 6 or 8 digits are read with or without one leading #, and that
 * the malformed texts listed here give the clear colour. Short forms double each digit, so the 5
 * in F53 becomes hex 55, which is 85. Without alpha digits the alpha is 255.
 */
#include "core/MyUtils.h"

#include <gtest/gtest.h>

namespace {

eng::Color Bytes(int r, int g, int b, int a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(MyUtilsTest, HexToColorReadsTheFourForms) {
  struct Case {
    const char* hex;
    eng::Color color;
  };
  const Case cases[] = {
      {"#FF5353", Bytes(255, 83, 83, 255)}, {"ff5353", Bytes(255, 83, 83, 255)},
      {"F53", Bytes(255, 85, 51, 255)},     {"#F538", Bytes(255, 85, 51, 136)},
      {"#11223344", Bytes(17, 34, 51, 68)}, {"#12345", eng::Color::Clear()},  // five digits
      {"#1234567", eng::Color::Clear()},                                      // seven digits
      {"#GG0000", eng::Color::Clear()},     {"##FFF", eng::Color::Clear()},
      {"#", eng::Color::Clear()},           {"", eng::Color::Clear()},
      {" #FFF", eng::Color::Clear()},
  };
  for (const Case& c : cases) EXPECT_EQ(MyUtils::HexToColor(c.hex), c.color) << '"' << c.hex << '"';
}

TEST(MyUtilsTest, TabletLayoutsAreOff) {
  EXPECT_FALSE(MyUtils::IsPad());
}

}  // namespace
