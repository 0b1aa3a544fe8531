/*
 * Checks how a canvas gets its size from the screen. The scaler compares the screen with a
 * reference resolution, 1080 x 1920 in these cases, to get a scale factor; the canvas size is the
 * screen divided by that factor, and the root box takes it over. The parameterised suite runs
 * through screens and match values. The other tests cover the remaining modes, sizes without area,
 * a canvas without a scaler and a canvas inside another.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace eng::test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
  // 0 takes the scale from the width, 1 from the height, and values between blend the two.
  float match;
  Vector2 canvas;  // UI units
};

class CanvasSizeTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasSizeTest, CanvasSizeIsTheScreenOverTheScaleFactor) {
  const ScreenCase& c = GetParam();
  Screen::SetResolution(c.width, c.height);
  Canvas* canvas = MakeCanvas();
  // Changed after the canvas was made and with no frame run in between, so the sizes read below
  // must already reflect it.
  canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);

  EXPECT_NEAR(canvas->size().x, c.canvas.x, 0.01f);
  EXPECT_NEAR(canvas->size().y, c.canvas.y, 0.01f);
  const RectTransform* rt = canvas->GetComponent<RectTransform>();
  EXPECT_NEAR(rt->sizeDelta().x, c.canvas.x, 0.01f) << "the root box reports the canvas size";
  EXPECT_NEAR(rt->rect().height, c.canvas.y, 0.01f);
  // Corners 0 and 2 are opposite ones. World units are screen pixels, so a box 1080 units wide on
  // a 1440 pixel screen must span 0 to 1440.
  const auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 0, 0.01f) << "the canvas covers the screen";
  EXPECT_NEAR(corners[0].y, 0, 0.01f);
  EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f);
  EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.01f);
}

// Matching the tablet's height gives 2048 / 1920 = 1.0667, hence 1536 / 1.0667 = 1440 units
// across. For the tall phone half way, the scale is sqrt(4/3 * 5/3) = 1.4907, and 1440 / 1.4907 =
// 965.98.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasSizeTest,
    ::testing::Values(ScreenCase{"ReferencePhone", 1080, 1920, 0, {1080, 1920}},
                      ScreenCase{"TallPhoneWidthMatched", 1440, 3200, 0, {1080, 2400}},
                      ScreenCase{"TabletWidthMatched", 1536, 2048, 0, {1080, 1440}},
                      ScreenCase{"TabletHeightMatched", 1536, 2048, 1, {1440, 1920}},
                      ScreenCase{"SmallPhoneHalfway", 720, 1280, 0.5f, {1080, 1920}},
                      // Halfway in log space: the scale is the geometric mean of 4/3 and 5/3.
                      ScreenCase{"TallPhoneHalfway", 1440, 3200, 0.5f, {965.98f, 2146.62f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ScalerModesOtherThanMatching) {
  CanvasScaler* scaler = MakeCanvas()->GetComponent<CanvasScaler>();
  const Vector2 tablet(1536, 2048);
  scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
  // Expand takes the smaller of the two ratios, 1.0667 for the height against 1.4222 for the
  // width; Shrink takes the larger.
  EXPECT_NEAR(scaler->ScaleFactorFor(tablet), 2048.0f / 1920, 1e-4f) << "the whole reference stays on screen";
  scaler->SetScreenMatchMode(ScreenMatchMode::Shrink);
  EXPECT_NEAR(scaler->ScaleFactorFor(tablet), 1536.0f / 1080, 1e-4f);
  scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
  // In this mode the factor set here is returned as it is, whatever the screen size.
  scaler->SetScaleFactor(2);
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(tablet), 2);
}

TEST_F(UiTest, ScreenOrReferenceWithoutAreaScalesByOne) {
  CanvasScaler* scaler = MakeCanvas()->GetComponent<CanvasScaler>();
  // A side of zero gives no usable ratio. Falling back to 1 keeps the factor fit to divide by,
  // whether the zero is in the screen or in the reference.
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({0, 0}), 1);
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({1080, 0}), 1);
  scaler->SetReferenceResolution({0, 1920});
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({1080, 1920}), 1);
}

TEST_F(UiTest, CanvasWithoutScalerIsOneUnitPerPixel) {
  Screen::SetResolution(800, 600);
  GameObject* object = CreateUIObject("Bare");
  Canvas* canvas = object->AddComponent<Canvas>();
  EXPECT_EQ(canvas->size(), Vector2(800, 600));
}

TEST_F(UiTest, NestedCanvasSharesItsRootsScale) {
  Screen::SetResolution(1440, 3200);
  Canvas* root = MakeCanvas();
  RectTransform* inner = Box("Inner", root->gameObject(), {0, 0}, {100, 100});
  // The new canvas finds its root through the parent chain, so the box must already sit under
  // root.
  Canvas* nested = inner->gameObject()->AddComponent<Canvas>();
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
  EXPECT_NEAR(nested->scaleFactor(), 1440.0f / 1080, 1e-4f);
  EXPECT_EQ(inner->sizeDelta(), Vector2(100, 100)) << "only a root canvas drives its box";
  // 100 units cover 133.33 pixels: the root's scale applies once. Scaling again in the nested
  // canvas would give 177.78.
  EXPECT_NEAR(inner->GetWorldCorners()[2].x - inner->GetWorldCorners()[0].x, 100 * 1440.0f / 1080, 0.01f);
}

}  // namespace
}  // namespace eng::test
