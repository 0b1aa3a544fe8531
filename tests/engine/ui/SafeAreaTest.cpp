/*
 * Checks that a safe area given in pixels becomes anchors in fractions of the screen, and that a
 * panel fitted to it covers the same pixels. The table feeds areas and screens straight into
 * SafeAreaAnchors, including some that overrun the screen or leave nothing to divide by. The last
 * test goes through a scaled canvas instead and compares world corners.
 */
#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace eng::test {
namespace {

// An area is x, y, width, height, so {40, 100, 1000, 1720} ends at 1040 and 1820. A screen axis of
// zero length falls back to the full 0 to 1 without disturbing the other axis.
struct SafeCase {
  const char* name;
  Rect area;
  Vector2 screen;
  Vector2 min, max;
};

class SafeAreaAnchorsTest : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeAreaAnchorsTest, AnchorsAreTheAreaAsFractionsOfTheScreen) {
  const SafeCase& c = GetParam();
  const AnchorRange range = SafeAreaAnchors(c.area, c.screen);
  EXPECT_NEAR(range.min.x, c.min.x, 1e-5f);
  EXPECT_NEAR(range.min.y, c.min.y, 1e-5f);
  EXPECT_NEAR(range.max.x, c.max.x, 1e-5f);
  EXPECT_NEAR(range.max.y, c.max.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, SafeAreaAnchorsTest,
    ::testing::Values(
        SafeCase{"WholeScreen", {0, 0, 1080, 1920}, {1080, 1920}, {0, 0}, {1, 1}},
        SafeCase{"NotchAtTheTop", {0, 0, 1080, 2320}, {1080, 2400}, {0, 0}, {1, 2320.0f / 2400}},
        SafeCase{"InsetOnEverySide",
                 {40, 100, 1000, 1720},
                 {1080, 1920},
                 {40.0f / 1080, 100.0f / 1920},
                 {1040.0f / 1080, 1820.0f / 1920}},
        SafeCase{"AreaPastTheScreenIsClamped", {-10, 0, 1200, 2000}, {1080, 1920}, {0, 0}, {1, 1}},
        SafeCase{"ScreenWithoutSize", {0, 0, 100, 100}, {0, 0}, {0, 0}, {1, 1}},
        SafeCase{"ScreenWithoutHeight", {270, 0, 540, 100}, {1080, 0}, {0.25f, 0}, {0.75f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, SafeAreaPanelCoversTheSafeAreaInPixels) {
  Screen::SetResolution(1440, 3200);
  const Rect safe(0, 96, 1440, 2984);
  Screen::SetSafeArea(safe);
  Canvas* canvas = MakeCanvas();
  // The position and size are deliberately odd: left in place, they would shift the corners away
  // from the safe area.
  RectTransform* panel = Box("SafeArea", canvas->gameObject(), {33, 44}, {55, 66});
  ApplySafeArea(*panel, Screen::safeArea());

  const auto corners = panel->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, safe.xMin(), 0.05f);
  EXPECT_NEAR(corners[0].y, safe.yMin(), 0.05f);
  EXPECT_NEAR(corners[2].x, safe.xMax(), 0.05f);
  EXPECT_NEAR(corners[2].y, safe.yMax(), 0.05f);
}

}  // namespace
}  // namespace eng::test
