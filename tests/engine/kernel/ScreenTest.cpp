/*
 * Checks the simulated screen: what a new resolution changes, what it leaves alone, and which
 * sizes are rejected. The screen state is static, so each test resets it afterwards and the next
 * one starts from the defaults.
 */
#include "engine/kernel/Screen.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, ANewSizeMakesTheWholeScreenSafeAndResetRestoresThePhone) {
  Screen::SetResolution(720, 1280);
  // Smaller than the full 720 x 1280, so the later check can tell a recomputed safe area from a
  // kept one.
  Screen::SetSafeArea(Rect(0, 60, 720, 1160));
  Screen::SetDpi(160);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 720, 1160));

  Screen::SetResolution(540, 960);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
  EXPECT_EQ(Screen::dpi(), 160) << "the density is the device's, not the window's";

  Screen::Reset();
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::dpi(), 420);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(ScreenTest, ImpossibleSizesAreRefused) {
  LogCapture log;
  // One bad dimension is enough to refuse the whole pair: 1080 x -1 has a valid width.
  for (auto [w, h] : {std::pair{0, 1920}, {1080, -1}}) {
    Screen::SetResolution(w, h);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
  }
  EXPECT_EQ(log.Count(LogChannel::Error, "is not a screen size"), 2);
}

}  // namespace
}  // namespace eng::test
