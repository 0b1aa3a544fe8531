// A fling played from an input timeline through the headless backend, end to end: pointer
// dispatch, the drag and the glide after the release, all in frames of the set delta.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"
#include "engine/ui/ui.h"

namespace eng::test {
namespace {

class TimelineScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    // A 400 x 400 view in the middle of the screen (UI units are pixels on the default screen),
    // its content 2000 tall hanging from the view's top.
    GameObject* view = CreateUIObject("View", canvas);
    RectOf(view)->SetSizeDelta({400, 400});
    view->AddComponent<Image>();
    content = RectOf(CreateUIObject("Content", view));
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 2000});
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
  }
  void TearDown() override { Fresh(); }
  static void Fresh() {
    Engine::Reset();
    Input::Reset();
    Screen::Reset();
  }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(TimelineScrollTest, AFlingMovesTheContentWithTheFingerThenGlidesToAStop) {
  HeadlessBackend backend;
  const double d = backend.delta();
  const Vector2 centre{540, 960};
  // Events half-way through frames: frame n + 1 sees the event at (n + 0.5) d. The first move
  // crosses the drag threshold; then the finger climbs 12 pixels a frame for 19 frames.
  InputTimeline fling;
  fling.Down(0.5 * d, 0, centre);
  for (int i = 1; i <= 20; ++i) fling.Move((i + 0.5) * d, 0, centre + Vector2{0, 30.0f + 12 * i});
  fling.Up(21.5 * d, 0);
  backend.Play(fling);

  backend.Step(2);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0)
      << "the drag starts where the finger crossed the threshold";
  backend.Step(19);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 12 * 19);
  const float released = scroll->velocity().y;
  // 12 units a frame is 720 per second; the measured speed closes a sixth of the gap a frame.
  EXPECT_NEAR(released, 720 * (1 - std::pow(5.0f / 6, 19.0f)), 0.01f);

  const int64_t releasedAt = backend.framesRun();
  ASSERT_TRUE(backend.RunUntil([&] { return scroll->velocity().y == 0 && !scroll->isDragging(); }, 600));
  // From the release the speed falls by 0.135 per second until it is under 1 unit per second, and
  // the content covers the sum of the frames' steps.
  const float perFrame = std::pow(scroll->decelerationRate(), static_cast<float>(d));
  const int expectedFrames =
      static_cast<int>(std::ceil(std::log(ScrollRect::kStopSpeed / released) / std::log(perFrame)));
  EXPECT_NEAR(backend.framesRun() - releasedAt, expectedFrames, 1);
  EXPECT_NEAR(content->anchoredPosition().y - 12 * 19, released * d * perFrame / (1 - perFrame), 1);
  const float rest = content->anchoredPosition().y;
  backend.Step(30);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
}

}  // namespace
}  // namespace eng::test
