#include "core/FPSUtil.h"

#include <gtest/gtest.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Screen.h"

namespace {

TEST(FPSUtilTest, FollowsTheRealFrameTimeByATenthAndLabelsIt) {
  eng::Engine::Reset();
  auto* fps = eng::GameObject::Create("FPS")->AddComponent<FPSUtil>();
  eng::Engine::Frame(0.02f);
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.002f);
  eng::Engine::Frame(0.02f);
  EXPECT_FLOAT_EQ(fps->deltaTime, 0.0038f);

  fps->deltaTime = 1.0f / 60;
  EXPECT_EQ(fps->Label(), "16.7 ms (60 fps)");
  fps->deltaTime = 0.04f;
  EXPECT_EQ(fps->Label(), "40.0 ms (25 fps)");

  EXPECT_EQ(FPSUtil::FontSize(), 1920 / 50);
  EXPECT_EQ(FPSUtil::LabelRect().width, 1080.0f);
  EXPECT_EQ(FPSUtil::LabelRect().height, 38.0f);
  eng::Engine::Reset();
}

}  // namespace
