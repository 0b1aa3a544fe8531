// Touch feedback: effects under the finger from a pool of five, their tap and pressing looks and
// life times, following a sliding finger, and switching the feedback off.
#include "ui/effects/ClickEffectHandler.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/kernel/Screen.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

// The handler keeps its effect list, count and finger id in static state, which the tests read
// directly. The list runs from oldest to newest, and a reused effect moves to the back.
class ClickEffectHandlerTest : public UiFrameworkTest {
 protected:
  // 1 s is 16 frames. A life time counts from the frame that starts it, that frame's own time
  // included: a second after the lift the effect is hidden in the 15th frame after it.
  static constexpr float kDelta = 1.0f / 16;

  void SetUp() override {
    UiFrameworkTest::SetUp();
    // Static state outlives a test, so it is cleared before a new handler is created, and again in
    // TearDown once the base fixture has finished.
    ClickEffectHandler::ResetForTest();
    eng::Screen::SetResolution(1080, 2340);
    // Effects are placed under this root's Guide layer, so it is made before the handler.
    root = MakeRoot();
    ASSERT_TRUE(root);
    eng::GameObject::Create("Feedback")->AddComponent<ClickEffectHandler>();
    SetDelta(kDelta);
  }
  void TearDown() override {
    UiFrameworkTest::TearDown();
    ClickEffectHandler::ResetForTest();
  }

  // The index is a place in the list, not an identity: after a reuse, Effect(0) is a different
  // object. Tests that follow one effect keep the pointer instead.
  static EffectClock* Effect(size_t i) {
    return ClickEffectHandler::EffectList()[i]->gameObject()->GetComponent<EffectClock>();
  }
  static bool Shown(const EffectClock* e) { return e->gameObject()->activeSelf(); }
  static bool InTapLook(const EffectClock* e) {
    return e->clickObj->activeSelf() && !e->pressObj->activeSelf();
  }
  static bool InPressingLook(const EffectClock* e) {
    return !e->clickObj->activeSelf() && e->pressObj->activeSelf();
  }
  static eng::Vector2 At(const EffectClock* e) { return eng::RectOf(e->gameObject())->anchoredPosition(); }
  // Frames run until the condition holds; -1 when it never does.
  int FramesUntil(const std::function<bool()>& condition) {
    // The condition is tested after each step, so 1 means the very next frame, even if it already
    // held before the call. The limit of 200 frames is 12.5 s, far beyond the life times tested
    // here.
    for (int frames = 1; frames <= 200; ++frames) {
      Step();
      if (condition()) return frames;
    }
    return -1;
  }
  int FramesUntilHidden(const EffectClock* e) {
    return FramesUntil([e] { return !Shown(e); });
  }

  UIRoot* root = nullptr;
};

TEST_F(ClickEffectHandlerTest, ATapShowsOneEffectUnderTheFingerUntilASecondAfterTheLift) {
  TapAt(540, 1170);
  Step();  // the press
  ASSERT_EQ(ClickEffectHandler::EffectList().size(), 1u);
  const EffectClock* effect = Effect(0);
  EXPECT_TRUE(Shown(effect));
  EXPECT_TRUE(InTapLook(effect));
  EXPECT_EQ(At(effect), eng::Vector2(540, 1170)) << "the screen's centre is the canvas's centre";
  EXPECT_EQ(effect->gameObject()->parent(), root->RootLayer(ECanvasLayer::Guide)->GetChild(0));
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), 1);
  Step();  // the lift
  // One second is 16 frames and the lift's own frame is the first of them, which leaves 15.
  EXPECT_EQ(FramesUntilHidden(effect), 15);
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), 0);
}

TEST_F(ClickEffectHandlerTest, TapsOnAScaledScreenLandInCanvasUnits) {
  // One canvas unit is 720 / 1080 of a pixel, so the tap at (180, 390) lands at 180 * 1.5 = 270
  // and 390 * 1.5 = 585 units.
  eng::Screen::SetResolution(720, 1560);  // two thirds of the reference width: 1080 x 2340 units
  TapAt(180, 390);
  Step();
  ASSERT_EQ(ClickEffectHandler::EffectList().size(), 1u);
  EXPECT_EQ(At(Effect(0)), eng::Vector2(270, 585));
  const auto corners = eng::RectOf(Effect(0)->gameObject())->GetWorldCorners();
  // The middle between two opposite corners is the effect's centre, here in screen pixels, so it
  // must equal the tap position again.
  EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 180, 1e-3f) << "and so right under the finger";
  EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 390, 1e-3f);
}

TEST_F(ClickEffectHandlerTest, ThePoolHoldsFiveAndTheGateOpensAsEffectsDisappear) {
  // Six taps of two frames take 12 frames. The first effect is lifted in frame 2 and hidden in
  // frame 17, so all five are still showing when the sixth tap comes.
  for (int tap = 0; tap < 6; ++tap) {
    TapAt(100.0f + 100 * tap, 500);
    Step(2);
  }
  EXPECT_EQ(ClickEffectHandler::EffectList().size(), 5u);
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), 5) << "the sixth tap showed nothing";
  const EffectClock* first = Effect(0);
  EXPECT_EQ(At(first), eng::Vector2(100, 500));

  ASSERT_GT(FramesUntilHidden(first), 0);
  // The count falls from 5 to 4 when an effect hides, which lets the next tap through, while the
  // list keeps all five objects.
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), 4);
  TapAt(900, 900);
  Step();
  EXPECT_EQ(ClickEffectHandler::EffectList().size(), 5u);
  EXPECT_EQ(ClickEffectHandler::EffectList().back()->gameObject()->GetComponent<EffectClock>(), first)
      << "the oldest object is reused";
  EXPECT_TRUE(Shown(first));
  EXPECT_EQ(At(first), eng::Vector2(900, 900));
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), 4) << "reuse makes nothing";

  // 40 frames are 2.5 s, enough for each remaining life time to run out.
  Step(40);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Shown(Effect(i)));
  // Making an effect adds one and hiding one takes one away, but reuse adds nothing. Five were
  // made and the first was hidden twice, so 5 - 6 = -1.
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), -1) << "six disappearances of five made effects";
}

TEST_F(ClickEffectHandlerTest, ATapOnAStillShownOldestEffectRestartsItWhereItIs) {
  // Three frames per tap space the effects out: the first is lifted in frame 2 and hides in frame
  // 17, the second is lifted in frame 5 and hides in frame 20. The reuse below ends in frame 19,
  // so the second is then the oldest and has one frame left.
  for (int tap = 0; tap < 5; ++tap) {
    TapAt(100.0f + 100 * tap, 500);
    Step(3);
  }
  // The first disappears and is reused; the oldest is then the second, still showing.
  ASSERT_GT(FramesUntilHidden(Effect(0)), 0);
  TapAt(50, 50);
  Step(2);
  // The pointer is taken now because the next tap moves this effect to the back of the list.
  const EffectClock* second = Effect(0);
  const eng::Vector2 where = At(second);
  ASSERT_TRUE(Shown(second));
  ASSERT_EQ(ClickEffectHandler::NowEffectCount(), 4);

  // This press falls in frame 20, the frame in which the effect would otherwise have hidden.
  TapAt(700, 700);
  Step();
  EXPECT_EQ(At(second), where) << "a showing effect stays where it is";
  EXPECT_EQ(ClickEffectHandler::EffectList().back()->gameObject()->GetComponent<EffectClock>(), second);
  EXPECT_TRUE(InTapLook(second));
  Step();  // the lift
  EXPECT_EQ(FramesUntilHidden(second), 15) << "its second starts again";
}

TEST_F(ClickEffectHandlerTest, ASlidingFingerIsFollowedInThePressingLookThatFadesAfterTheLift) {
  // Events lie on whole frames: the press comes in the first step, the moves in the third and
  // fourth, the lift in the fifth. The two moves check that the last position wins.
  Play(eng::InputTimeline()
           .Down(0, 0, {200, 200})
           .Move(2 * kDelta, 0, {400, 600})
           .Move(3 * kDelta, 0, {500, 800})
           .Up(4 * kDelta, 0));
  Step();
  const EffectClock* effect = Effect(0);
  EXPECT_TRUE(InTapLook(effect));
  Step(3);
  EXPECT_TRUE(InPressingLook(effect));
  EXPECT_EQ(At(effect), eng::Vector2(500, 800)) << "the effect follows the finger";
  EXPECT_EQ(ClickEffectHandler::NowFingerId(), 0);
  Step();  // the lift
  // 0.3 s is 4.8 frames: the fade starts in the 4th frame after the lift and takes 5 more.
  EXPECT_EQ(FramesUntil([effect] { return effect->longPressTween().IsActive(); }), 4);
  EXPECT_TRUE(Shown(effect));
  // 4 + 5 = 9 frames after the lift, or ten with the lift's own frame: 0.625 s, the first whole
  // frame past 0.6 s.
  EXPECT_EQ(FramesUntilHidden(effect), 5) << "gone 0.6 s after the lift";
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), 0);
  EXPECT_EQ(ClickEffectHandler::NowFingerId(), -1);
}

TEST_F(ClickEffectHandlerTest, WithTwoFingersDownNoFingerIsFollowed) {
  // Finger 1 is down first and stays down. The only effect sits where finger 0 was pressed, so
  // finger 1's press made none, and finger 0's move to (300, 300) leaves the effect at (200, 200).
  Play(eng::InputTimeline()
           .Down(0, 1, {800, 800})
           .Down(kDelta, 0, {200, 200})
           .Move(3 * kDelta, 0, {300, 300}));
  Step(4);
  ASSERT_EQ(ClickEffectHandler::EffectList().size(), 1u);
  EXPECT_EQ(ClickEffectHandler::NowFingerId(), -1);
  EXPECT_TRUE(InTapLook(Effect(0)));
  EXPECT_EQ(At(Effect(0)), eng::Vector2(200, 200));
}

TEST_F(ClickEffectHandlerTest, SwitchedOffTheEffectsVanishAtOnceAndStillCountOut) {
  for (int tap = 0; tap < 5; ++tap) {
    TapAt(100.0f + 100 * tap, 500);
    Step(2);
  }
  // The five taps took ten frames, so each effect is still within its second and hiding them here
  // is the switch's doing.
  ClickEffectHandler::SetShowClickEffect(false);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Shown(Effect(i)));
  TapAt(500, 500);
  Step(2);
  EXPECT_EQ(ClickEffectHandler::EffectList().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Shown(Effect(i))) << "taps show nothing";

  // The last lift was in frame 10, so its second ends in frame 25; these steps reach frame 32. Had
  // the hidden effects not been counted out, the count would stay at five and the tap below would
  // show nothing.
  Step(20);
  EXPECT_EQ(ClickEffectHandler::NowEffectCount(), 0) << "hidden effects were counted out on time";
  ClickEffectHandler::SetShowClickEffect(true);
  TapAt(500, 500);
  Step();
  EXPECT_TRUE(Shown(ClickEffectHandler::EffectList().back()->gameObject()->GetComponent<EffectClock>()));
}

}  // namespace
}  // namespace quor::test
