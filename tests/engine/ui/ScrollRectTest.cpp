/*
 * Drives a vertical scroll view with whole frames of finger and wheel input and checks where its
 * content ends up and how fast it moves. SetUp builds the canvas, view, content and ScrollRect;
 * the tests read the outcome through ContentY and velocity(). An upward finger raises ContentY,
 * from 0 at the top of the content to 1200 at its bottom. A drag must cross the threshold first
 * and its distance counts from that crossing, which is why the drags open with a 30 pixel move.
 * Glides and springs need further frames to play out.
 */
#include "engine/ui/ScrollRect.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/kernel/Time.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

// The default screen is the reference resolution, so UI units are pixels unless a test changes the
// screen. The view is 400 x 400 in the middle of the canvas; its content hangs from its top edge,
// 1600 tall, so the content scrolls 1200 units. The drag threshold is 26.25 pixels.
constexpr Vector2 kCentre{540, 960};
constexpr float kViewSize = 400;
constexpr float kContentHeight = 1600;
// Must equal the step that Frame passes to the engine, or the glide arithmetic below no longer
// matches.
constexpr float kDt = 1.0f / 60;

class ScrollRectTest : public UiTest {
 protected:
  // The base runs first because it resets the engine in which the objects below are created.
  void SetUp() override {
    UiTest::SetUp();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("Main");
    view = Box("View", canvas->gameObject(), {0, 0}, {kViewSize, kViewSize});
    // Gives the view a graphic for the canvas's raycaster to hit, so that presses at its centre
    // reach the ScrollRect.
    view->gameObject()->AddComponent<Image>();
    content = Box("Content", view->gameObject(), {0, 0}, {0, kContentHeight}, {0, 1}, {0.5f, 1});
    // Box pins both anchors to the top left corner. Moving the maximum to the top right stretches
    // the content across the view, so its width delta of 0 means the view's own 400 units.
    content->SetAnchorMax({1, 1});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
  }

  float ContentY() const { return content->anchoredPosition().y; }

  // Presses at the view's centre and drags past the threshold (30 pixels up), where the content
  // starts to follow.
  static void BeginDrag() {
    Frame({InputEvent::Down(0, kCentre)});
    Frame({InputEvent::Move(0, kCentre + Vector2{0, 30})});
  }

  Canvas* canvas = nullptr;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

// The canvas stays 1080 units wide, so on a 540 pixel screen a pixel is two units: going from 30
// to 130 is 100 pixels and 200 units. Coming back to 80 leaves 50 pixels and 100 units, still
// measured from where the drag began.
TEST_F(ScrollRectTest, DragMovesTheContentWithTheFingerInCanvasUnits) {
  struct Case {
    int screenWidth, screenHeight;
    float unitsPerPixel;
  };
  for (const Case& c : {Case{1080, 1920, 1}, Case{540, 960, 2}}) {
    SCOPED_TRACE(c.screenWidth);
    Screen::SetResolution(c.screenWidth, c.screenHeight);
    content->SetAnchoredPosition({0, 0});
    const Vector2 centre{c.screenWidth / 2.0f, c.screenHeight / 2.0f};
    Frame({InputEvent::Down(0, centre)});
    Frame({InputEvent::Move(0, centre + Vector2{0, 30})});
    EXPECT_FLOAT_EQ(ContentY(), 0) << "the drag starts where it crossed the threshold";
    Frame({InputEvent::Move(0, centre + Vector2{7, 130})});
    EXPECT_FLOAT_EQ(ContentY(), 100 * c.unitsPerPixel);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "a vertical view ignores sideways moves";
    EXPECT_TRUE(scroll->isDragging());
    Frame({InputEvent::Move(0, centre + Vector2{0, 80})});
    EXPECT_FLOAT_EQ(ContentY(), 50 * c.unitsPerPixel);
    Frame({InputEvent::Up(0)});
    EXPECT_FALSE(scroll->isDragging());
    // The release can leave a speed behind, which must not carry over into the next screen size.
    scroll->StopMovement();
  }
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndDecaysAtTheDecelerationRateUntilItStops) {
  BeginDrag();
  // A steady 10 pixels a frame for 30 frames, counted from the crossing at 30, so the content ends
  // 300 units up.
  for (int i = 1; i <= 30; ++i) Frame({InputEvent::Move(0, kCentre + Vector2{0, 30.0f + 10 * i})});
  EXPECT_FLOAT_EQ(ContentY(), 300);
  // Ten units a frame is 600 units per second; the measured speed closes in on it.
  EXPECT_GT(scroll->velocity().y, 590);
  EXPECT_LE(scroll->velocity().y, 600.01f);
  const float released = scroll->velocity().y;
  Frame({InputEvent::Up(0)});

  // The rate is the share of speed left after one second, so a frame keeps its 60th root: 0.135
  // gives about 0.967.
  const float perFrame = std::pow(scroll->decelerationRate(), kDt);
  float speed = released;
  float position = 300;
  int frames = 1;  // the release frame glides already
  // The bound keeps a glide that fails to stop from looping forever; the frame count checked
  // afterwards then fails.
  for (; frames < 600; ++frames) {
    const float expected = speed * perFrame;
    if (expected < ScrollRect::kStopSpeed) {
      EXPECT_EQ(scroll->velocity().y, 0);
      EXPECT_FLOAT_EQ(ContentY(), position) << "a stopped glide moves no more";
      break;
    }
    ASSERT_NEAR(scroll->velocity().y, expected, expected * 1e-4f) << "frame " << frames;
    ASSERT_NEAR(ContentY() - position, expected * kDt, 1e-3f) << "frame " << frames;
    // Carry on from the measured values, so that rounding differences do not add up over some 190
    // frames.
    speed = scroll->velocity().y;
    position = ContentY();
    Frame();
  }
  // From about 600 units per second down to 1 at 0.135 per second: ln(600) / -ln(0.135) = 3.2 s.
  EXPECT_NEAR(frames, 191, 2);
  // The steps form a geometric series. At about 600 units per second they add up to 10 * 0.967 /
  // 0.033, roughly 295 units, so the content rests near 595, well short of the 1200 end where the
  // elastic limit would interfere.
  EXPECT_NEAR(ContentY() - 300, released * kDt * perFrame / (1 - perFrame), 1)
      << "the glide covers the sum of its frames' steps";
  const float rest = ContentY();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(ContentY(), rest);
}

TEST_F(ScrollRectTest, PullingPastAnEndByMovementType) {
  struct Case {
    MovementType type;
    float whilePulled;
    float afterRelease;
  };
  // A 200 unit pull on a 400 unit view: 400 * (1 - 1 / (200 * 0.55 / 400 + 1)) = 86.27.
  const Case cases[] = {{MovementType::Elastic, -86.2745f, 0},
                        {MovementType::Clamped, 0, 0},
                        {MovementType::Unrestricted, -200, -200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    content->SetAnchoredPosition({0, 0});
    scroll->SetMovementType(c.type);
    // Without inertia no glide mixes into the result: whatever moves after the release is the
    // return to the nearest end.
    scroll->SetInertia(false);
    Frame({InputEvent::Down(0, kCentre)});
    Frame({InputEvent::Move(0, kCentre - Vector2{0, 30})});
    Frame({InputEvent::Move(0, kCentre - Vector2{0, 230})});
    EXPECT_NEAR(ContentY(), c.whilePulled, 1e-3f);
    Frame({InputEvent::Up(0)});
    // A second and a half, enough for the elastic case to settle; the unrestricted one must still
    // be at -200 by then.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_NEAR(ContentY(), c.afterRelease, 1e-3f);
    EXPECT_EQ(scroll->velocity().y, 0);
  }
}

TEST_F(ScrollRectTest, AnElasticPullSpringsBackWithoutOvershooting) {
  BeginDrag();
  // A 600 unit pull downwards from the crossing point. By the same formula as above, 400 * (1 - 1
  // / (600 * 0.55 / 400 + 1)) is about 181, which lies between the two bounds.
  Frame({InputEvent::Move(0, kCentre + Vector2{0, 30 - 600})});
  const float pulled = ContentY();
  ASSERT_LT(pulled, -100);
  ASSERT_GT(pulled, -600) << "the content follows a pull past its end only part of the way";
  Frame({InputEvent::Up(0)});
  // The first entry is taken after the release frame, so path[i] is the position i frames later
  // and path[6] is 0.1 s into the return.
  std::vector<float> path{ContentY()};
  for (int i = 0; i < 60; ++i) {
    Frame();
    path.push_back(ContentY());
  }
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_GE(path[i], path[i - 1]) << "frame " << i;
    EXPECT_LE(path[i], 0) << "frame " << i;
  }
  EXPECT_GT(path[6], pulled / 2) << "the spring takes about its elasticity (0.1 s) to close most of the gap";
  EXPECT_NEAR(path.back(), 0, 1e-3f);
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionsRunFromTheBottomAndTheLeft) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "at the top";
  content->SetAnchoredPosition({0, 1200});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0) << "at the bottom";
  // The vertical value counts up from the bottom while ContentY counts down from the top: (1 -
  // 0.25) * 1200 = 900.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(ContentY(), 900);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.25f);

  // Sideways: a content 1000 wide hanging from the left edge.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({0, 1});
  content->SetPivot({0, 1});
  content->SetSizeDelta({1000, kContentHeight});
  content->SetAnchoredPosition({0, 0});
  scroll->SetHorizontal(true);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0) << "at the left end";
  // The width leaves 1000 - 400 = 600 units to scroll, and half of that moves the content 300 to
  // the left. The 1 puts the vertical axis back at the top.
  scroll->SetNormalizedPosition({0.5f, 1});
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);

  // A content no larger than its view has nowhere to scroll: it reads 0 rather than dividing by 0.
  content->SetSizeDelta({1000, 100});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

// Two moves give two reports, although four frames run: the first and third change nothing. The
// second move bypasses the ScrollRect and sets the content directly, and it must be noticed all
// the same.
TEST_F(ScrollRectTest, ValueChangedReportsEachFrameTheContentMoved) {
  std::vector<float> seen;
  scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v.y); });
  Frame();
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  Frame();
  content->SetAnchoredPosition({0, 1200});
  Frame();
  EXPECT_THAT(seen, ElementsAre(FloatNear(0.5f, 1e-6f), FloatNear(0, 1e-6f)));
}

TEST_F(ScrollRectTest, StoppingAndPressingEndAGlide) {
  scroll->SetVelocity({0, 900});
  Frame();
  EXPECT_GT(ContentY(), 0);
  scroll->StopMovement();
  float at = ContentY();
  Frame();
  EXPECT_FLOAT_EQ(ContentY(), at);

  scroll->SetVelocity({0, 900});
  Frame();
  at = ContentY();
  Frame({InputEvent::Down(0, kCentre)});
  EXPECT_EQ(scroll->velocity().y, 0) << "a finger on a gliding view stops it";
  EXPECT_FLOAT_EQ(ContentY(), at);
  Frame({InputEvent::Up(0)});
}

TEST_F(ScrollRectTest, AWheelScrollMovesByTheSensitivity) {
  // Three steps down at 20 units each raise the content by 60.
  scroll->SetScrollSensitivity(20);
  EventSystem::current()->QueueScroll(kCentre, {0, -3});
  Frame();
  EXPECT_FLOAT_EQ(ContentY(), 60) << "a wheel turned down shows what lies below";
}

// A subclass keeps the base drag and adds a speed limit after the base update, as lists of the
// game do.
class CappedScroll : public ScrollRect {
  ENG_COMPONENT(CappedScroll)
 public:
  int begins = 0;
  void OnBeginDrag(PointerEventData& e) override {
    ScrollRect::OnBeginDrag(e);
    ++begins;
  }

 protected:
  // The base has to run first, since it measures the speed during a drag; a cap applied before it
  // would be overwritten. The sign is kept, so the limit holds in both directions.
  void LateUpdate() override {
    ScrollRect::LateUpdate();
    if (std::abs(velocity().y) > 300) SetVelocity({0, std::copysign(300.0f, velocity().y)});
  }
};

TEST_F(ScrollRectTest, SubclassesOverrideTheHooksAndCallTheBase) {
  // The view should carry one scroll component. From here on the fixture's scroll pointer is dead
  // and must not be used.
  DestroyImmediate(scroll);
  CappedScroll* capped = view->gameObject()->AddComponent<CappedScroll>();
  capped->SetContent(content);
  capped->SetHorizontal(false);
  BeginDrag();
  // Twenty pixels a frame at 60 frames a second is 1200 units per second. The cap touches the
  // speed and not the position, so the content still covers the full 20 * 20 = 400.
  for (int i = 1; i <= 20; ++i) Frame({InputEvent::Move(0, kCentre + Vector2{0, 30.0f + 20 * i})});
  EXPECT_EQ(capped->begins, 1);
  EXPECT_FLOAT_EQ(ContentY(), 400) << "the base drag still moves the content";
  EXPECT_FLOAT_EQ(capped->velocity().y, 300) << "1200 units per second measured, held to 300";
  Frame({InputEvent::Up(0)});
}

}  // namespace
}  // namespace eng::test
