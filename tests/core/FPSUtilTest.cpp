/*
 * Checks the frame rate display of FPSUtil: the smoothed frame time, the text made from it and the
 * label drawn on screen. Frames are driven by hand through the engine, and the drawn label is
 * looked up among the collected UI elements, so the tests see its final place in pixels.
 */
#include "core/FPSUtil.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/UiElements.h"

namespace {

TEST(FPSUtilTest, FollowsTheRealFrameTimeByATenthAndLabelsIt) {
  eng::Engine::Reset();
  auto* fps = eng::GameObject::Create("FPS")->AddComponent<FPSUtil>();
  eng::Engine::Frame(0.02f);
  // Each frame moves the value a tenth of the way to the real frame time: 0 + 0.02 * 0.1 = 0.002,
  // then 0.002 + (0.02 - 0.002) * 0.1 = 0.0038.
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.002f);
  eng::Engine::Frame(0.02f);
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.0038f);

  fps->deltaTime = 1.0f / 60;
  EXPECT_EQ(fps->Label(), "16.7 ms (60 fps)");
  fps->deltaTime = 0.04f;
  EXPECT_EQ(fps->Label(), "40.0 ms (25 fps)");

  // The font size is a fiftieth of the screen height in whole pixels: 1920 / 50 = 38, which is
  // also the height of the label's box.
  EXPECT_EQ(FPSUtil::FontSize(), 1920 / 50);
  EXPECT_EQ(FPSUtil::LabelRect().width, 1080.0f);
  EXPECT_EQ(FPSUtil::LabelRect().height, 38.0f);
  eng::Engine::Reset();
}

// The label as the canvases will draw it: its screen box (pixels, y up), when it is drawn at all.
std::optional<eng::Rect> DrawnLabel(const FPSUtil& fps) {
  for (const eng::UiElement& e : eng::CollectUiElements()) {
    if (e.graphic != fps.label() || !e.drawn || !e.canvas) continue;
    // The rect is local to the element, so both corners go through its world transform to get
    // screen pixels.
    const eng::Vector2 low = e.world.Apply(eng::Vector2{e.rect.x, e.rect.y});
    const eng::Vector2 high = e.world.Apply(eng::Vector2{e.rect.x + e.rect.width, e.rect.y + e.rect.height});
    return eng::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
  }
  return std::nullopt;
}

TEST(FPSUtilTest, TheLabelIsDrawnAlongTheTopWhileEnabled) {
  eng::Engine::Reset();
  eng::Screen::SetResolution(540, 960);
  auto* fps = eng::GameObject::Create("FPS")->AddComponent<FPSUtil>();
  eng::Engine::Frame(1.0f / 30);
  ASSERT_NE(fps->label(), nullptr);
  EXPECT_EQ(fps->label()->text(), fps->Label());
  EXPECT_EQ(fps->label()->fontSize(), FPSUtil::FontSize());

  const std::optional<eng::Rect> box = DrawnLabel(*fps);
  ASSERT_TRUE(box) << "the label is under a canvas and drawn";
  EXPECT_FLOAT_EQ(box->x, 0);
  EXPECT_FLOAT_EQ(box->width, 540);
  // With y pointing up, the top edge of the box is y + height and must equal the screen height.
  EXPECT_FLOAT_EQ(box->y + box->height, 960) << "along the top of the screen";
  EXPECT_FLOAT_EQ(box->height, FPSUtil::LabelRect().height);

  fps->SetEnabled(false);
  // The check follows a whole frame, so the change has had an update to reach the label.
  eng::Engine::Frame(1.0f / 30);
  EXPECT_FALSE(DrawnLabel(*fps)) << "hidden with the component";
  fps->SetEnabled(true);
  eng::Engine::Frame(1.0f / 30);
  EXPECT_TRUE(DrawnLabel(*fps));
  eng::Screen::Reset();
  eng::Engine::Reset();
}

}  // namespace
