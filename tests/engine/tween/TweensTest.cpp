/*
 * Covers the tween module as a whole: killing by target or all at once, counting active tweens,
 * stepping across engine resets, and the place of the tween step within a frame. A tween here may
 * belong to a component, to a shared resource or to nothing, and that decides which Kill call
 * finds it and whether it stops by itself when its owner goes. Creation that cannot work gives an
 * empty handle and a logged error.
 */
#include <gmock/gmock.h>

#include <memory>

#include "TweenFixture.h"
#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

class TweenModule : public TweenTest {};

TEST_F(TweenModule, KillByTargetStopsThatTargetsTweensOnly) {
  struct Case {
    bool complete;
    float mineAfter;
  };
  for (const Case& k : {Case{false, 0.25f}, Case{true, 1}}) {
    SetUp();
    Dial* mine = MakeDial();
    Dial* theirs = MakeDial();
    int kills = 0;
    Turn(mine, 1, 1).OnKill([&] { ++kills; });
    Sequence owned = Tweens::NewSequence();
    // The sequence only waits and animates nothing of the dial's. SetTarget alone ties it to mine,
    // so Kill(mine) counts two: the tween and the sequence.
    owned.AppendInterval(1).SetTarget(mine).OnKill([&] { ++kills; });
    Tween other = Turn(theirs, 1, 1);
    Frames(16);
    EXPECT_TRUE(Tweens::IsTweening(mine));
    EXPECT_EQ(Tweens::Kill(mine, k.complete), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(mine->value, k.mineAfter);
    EXPECT_FALSE(Tweens::IsTweening(mine));
    EXPECT_FALSE(owned.IsActive());
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(Tweens::Kill(mine), 0);
  }
}

TEST_F(TweenModule, KillAllDropsEverythingWithoutCallbacks) {
  Dial* dial = MakeDial();
  int calls = 0;
  Turn(dial, 1, 1).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
  // Append hands the new tween over to the sequence, which leaves two at the top level: the first
  // tween and the sequence.
  Tweens::NewSequence().Append(Turn(dial, 2, 1)).OnKill([&] { ++calls; });
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 2) << "the nested tween is not counted";
  // Unlike Kill by target, this runs neither OnKill nor OnComplete, so calls stays at 0.
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  const int writes = dial->writes;
  Frames(64);
  EXPECT_EQ(dial->writes, writes);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenModule, StepsOncePerFrameAcrossEngineResets) {
  for (int reset = 0; reset < 3; ++reset) {
    Dial* dial = MakeDial();
    Turn(dial, 1, 1);
    Frames(16);
    // Stepping twice a frame after a reset would give 0.5 here, and no longer being stepped would
    // give 0.
    EXPECT_EQ(dial->value, 0.25f) << "after " << reset << " resets";
    Engine::Reset();
  }
}

// Makes a tween in its first Update.
class Starter : public Component {
  ENG_COMPONENT(Starter)
 public:
  Dial* dial = nullptr;

 protected:
  void Update() override {
    if (!made_) Turn(dial, 1, 1);
    made_ = true;
  }

 private:
  // Keeps later frames from starting another tween on the same dial.
  bool made_ = false;
};

TEST_F(TweenModule, ATweenMadeInUpdateMovesThatFrameOneMadeInATweenCallbackTheNext) {
  Dial* dial = MakeDial();
  dial->gameObject()->AddComponent<Starter>()->dial = dial;
  // Tweens step after Update within a frame, so the one made in Starter's Update already moves by
  // 1/64.
  Frames(1);
  EXPECT_EQ(dial->value, kFrame);

  Dial* later = MakeDial();
  Tween made;
  // Lasts a single frame, so its OnComplete runs during the tween step. The tween made there is
  // left out of that step: no write on this frame, the first one on the next.
  Turn(dial, 1, kFrame).OnComplete([&] { made = Turn(later, 1, 1); });
  Frames(1);
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(later->writes, 0);
  Frames(1);
  EXPECT_EQ(later->value, kFrame);
}

struct Gauge {
  float level = 0;
};

TEST_F(TweenModule, ATweenOfASharedResourceStopsWhenTheLastOwnerLetsGo) {
  auto gauge = std::make_shared<Gauge>();
  // The callbacks capture a raw pointer, since a captured shared_ptr would itself be an owner and
  // reset() below would not free the gauge.
  Gauge* raw = gauge.get();
  int writes = 0;
  Tween t = Tweens::To(
                gauge, std::function<float()>([raw] { return raw->level; }),
                [raw, &writes](float v) {
                  raw->level = v;
                  ++writes;
                },
                1.0f, 1)
                .SetEase(Ease::Linear);
  Frames(16);
  EXPECT_EQ(gauge->level, 0.25f);
  EXPECT_EQ(Tweens::Kill(std::make_shared<Gauge>()), 0) << "another resource is another target";
  gauge.reset();
  const int before = writes;
  Frames(16);
  EXPECT_EQ(writes, before);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenModule, ATargetAlreadyGoneOrAMissingSetterGivesTheEmptyTween) {
  LogCapture capture;
  Dial* dial = MakeDial();
  DestroyImmediate(dial->gameObject());
  // The getter and setter leave the dial alone, as it no longer exists at this point.
  Tween gone = Tweens::To(
      dial, std::function<float()>([] { return 0.0f; }), [](float) {}, 1.0f, 1);
  // A null target is accepted, as the next test shows; it is the missing setter that gets this one
  // refused.
  Tween noSetter = Tweens::To(nullptr, std::function<float()>([] { return 0.0f; }), nullptr, 1.0f, 1);
  EXPECT_FALSE(gone.IsActive());
  EXPECT_FALSE(noSetter.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "already gone"));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "a getter and a setter"));
}

TEST_F(TweenModule, ATweenWithoutTargetRunsUntilKilled) {
  float level = 0;
  Tween t =
      Tweens::To(
          nullptr, std::function<float()>([&] { return level; }), [&](float v) { level = v; }, 2.0f, 0.5f)
          .SetEase(Ease::Linear);
  // 16 of 32 frames, so half way from 0 to 2.
  Frames(16);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(Tweens::Kill(nullptr), 0) << "tweens without target share none";
  t.Kill();
  Frames(16);
  EXPECT_EQ(level, 1);
}

}  // namespace
}  // namespace eng::test
