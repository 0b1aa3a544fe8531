/*
 * Pins down how a single tween behaves over its life: time scale, delay, loops, ease, pause,
 * restart, completion, kill and callbacks. Typically a test turns a Dial, steps the engine by
 * frames of 1/64 s and compares the value exactly, which works because such fractions add up
 * without rounding. Tests with a table call SetUp again for each row, so that rows don't share
 * objects or tweens. Handles often outlive their tweens here, and several tests go on using them
 * to show that calls on a dead or empty handle do nothing.
 */
#include <gmock/gmock.h>

#include "TweenFixture.h"
#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class Tweening : public TweenTest {};

TEST_F(Tweening, GameTimeFollowsTheTimeScaleAndRealTimeIgnoresIt) {
  struct Case {
    float timeScale;
    bool unscaled;
    int frames;
    float expected;
  };
  // At scale 2, 16 frames of 1/64 s count as 0.5 s. At scale 0.5, 32 frames count as 0.25 s, but
  // as the full 0.5 s for an unscaled tween.
  for (const Case& k : {Case{1, false, 32, 0.5f}, Case{0, false, 32, 0}, Case{0, true, 32, 0.5f},
                        Case{2, false, 16, 0.5f}, Case{0.5f, true, 32, 0.5f}, Case{0.5f, false, 32, 0.25f}}) {
    SetUp();
    Dial* dial = MakeDial();
    Time::SetTimeScale(k.timeScale);
    Tween t = Turn(dial, 1, 1).SetUpdate(k.unscaled);
    Frames(k.frames);
    EXPECT_EQ(dial->value, k.expected) << "scale " << k.timeScale << " unscaled " << k.unscaled;
    // Holds at scale 0 too: a tween that stands still because game time does is not paused.
    EXPECT_TRUE(t.IsPlaying());
  }
}

TEST_F(Tweening, EndsExactlyOnTheFrameItsDurationIsReached) {
  Dial* dial = MakeDial(2);
  int completions = 0;
  Tween t = Turn(dial, 6, 1).OnComplete([&] { ++completions; });
  // One frame short of the full second: 2 + 4 * 63/64 = 5.9375, and no completion yet.
  Frames(63);
  EXPECT_EQ(dial->value, 2 + 4 * 63.0f / 64);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(dial->value, 6);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive()) << "auto-kill is on by default";
  Frames(10);
  EXPECT_EQ(completions, 1);
}

// Built without Turn(), which would set a linear ease. Half way, out-quad gives 1 - (1 - 0.5)^2 =
// 0.75, where linear gives 0.5.
TEST_F(Tweening, DefaultEaseIsOutQuad) {
  Dial* dial = MakeDial();
  Tweens::To(
      dial, std::function<float()>([dial] { return dial->value; }), [dial](float v) { dial->value = v; },
      1.0f, 1);
  Frames(32);
  EXPECT_FLOAT_EQ(dial->value, 0.75f);
}

TEST_F(Tweening, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Dial* dial = MakeDial(0);
  // Frames 1 to 16 are the delay, 17 to 48 the first loop, 49 to 80 the second. The start value is
  // the 2 found when the delay ends, not the 0 at creation, so each loop runs from 2 to 10 and
  // passes 6 half way.
  std::vector<int64_t> starts;
  Tween t =
      Turn(dial, 10, 0.5f).SetDelay(0.25f).SetLoops(2).OnStart([&] { starts.push_back(Time::frameCount()); });
  Frames(8);
  dial->value = 2;  // moved by someone else while the tween waits
  Frames(8);
  EXPECT_EQ(dial->value, 2) << "nothing written during the delay";
  EXPECT_EQ(dial->writes, 1) << "the delay's last frame puts the start value";
  EXPECT_TRUE(t.IsPlaying()) << "waiting out the delay counts as playing";
  Frames(16);
  EXPECT_EQ(dial->value, 6);
  // Frame 48 is the border between the loops. The value there is already the start of the second
  // loop, 2, and not the end of the first, 10.
  Frames(16);
  EXPECT_EQ(dial->value, 2) << "the second loop starts at once: the delay is not repeated";
  Frames(32);
  EXPECT_EQ(dial->value, 10);
  // OnStart belongs to the whole tween: it fires on the frame the delay ends and not again for the
  // second loop.
  EXPECT_THAT(starts, ElementsAre(16));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, LoopTypesReplayMirrorOrContinue) {
  struct Case {
    LoopType type;
    Ease ease;
    std::vector<float> atQuarters;  // value 1/4 s into each of three cycles
    float end;
  };
  // A yoyo's way back runs the eased curve in reverse. A quarter second into it the curve stands
  // at 0.75, where out-quad gives 1 - 0.25^2 = 0.9375; easing the way back afresh would give 1 -
  // 0.4375 = 0.5625.
  const float outQuadThreeQuarters = 0.9375f;
  // An incremental loop starts where the one before ended, so three loops of 0 to 1 end at 3.
  // Three yoyo loops end at 1, as the last one runs forward.
  const Case cases[] = {
      {LoopType::Restart, Ease::Linear, {0.25f, 0.25f, 0.25f}, 1},
      {LoopType::Yoyo, Ease::Linear, {0.25f, 0.75f, 0.25f}, 1},
      {LoopType::Yoyo, Ease::OutQuad, {0.4375f, outQuadThreeQuarters, 0.4375f}, 1},
      {LoopType::Incremental, Ease::Linear, {0.25f, 1.25f, 2.25f}, 3},
  };
  for (const Case& k : cases) {
    SetUp();
    Dial* dial = MakeDial();
    int steps = 0;
    Tween t = Turn(dial, 1, 1).SetEase(k.ease).SetLoops(3, k.type).OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    // Samples fall on frames 16, 80 and 144, a quarter into each cycle. The 48 frames after the
    // loop reach frame 192, the end of the third.
    Frames(16);
    for (int cycle = 0; cycle < 3; ++cycle) {
      seen.push_back(dial->value);
      if (cycle < 2) Frames(64);
    }
    Frames(48);
    EXPECT_EQ(seen, k.atQuarters) << "loop type " << static_cast<int>(k.type);
    EXPECT_EQ(dial->value, k.end);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(Tweening, EvenYoyoLoopsEndWhereTheyStarted) {
  Dial* dial = MakeDial(1);
  Tween t = Turn(dial, 5, 0.25f).SetLoops(2, LoopType::Yoyo).SetAutoKill(false);
  // Called before any frame has run. Completing means the end of the last cycle, which goes from 5
  // back to 1, not the end value 5. Auto-kill is off so that the handle can still answer
  // IsComplete().
  t.Complete();
  EXPECT_EQ(dial->value, 1);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(Tweening, EndlessLoopsRunUntilKilledAndCannotComplete) {
  Dial* dial = MakeDial();
  int steps = 0;
  Tween t = Turn(dial, 1, 0.25f).SetLoops(-1).OnStepComplete([&] { ++steps; });
  // 640 frames at 16 per loop make 40 loops. Complete() then changes nothing, since an endless
  // tween has no end to jump to.
  Frames(64 * 10);
  EXPECT_EQ(steps, 40);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.CompletedLoops(), 40);
  t.Complete();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsComplete());
}

TEST_F(Tweening, KillLeavesTheValueOrJumpsToTheEnd) {
  struct Case {
    bool complete;
    float value;
    int completions;
  };
  // Kill(false) leaves the quarter reached after 16 frames and skips OnComplete; Kill(true) jumps
  // to 1 and fires it. OnKill fires once either way.
  for (const Case& k : {Case{false, 0.25f, 0}, Case{true, 1, 1}}) {
    SetUp();
    Dial* dial = MakeDial();
    int completions = 0, kills = 0;
    Tween t = Turn(dial, 1, 1).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Frames(16);
    t.Kill(k.complete);
    EXPECT_EQ(dial->value, k.value) << "complete " << k.complete;
    EXPECT_EQ(completions, k.completions);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    const int writes = dial->writes;
    Frames(64);
    EXPECT_EQ(dial->writes, writes) << "a killed tween writes nothing more";
  }
}

TEST_F(Tweening, CompleteJumpsToTheEndEvenDuringTheDelay) {
  struct Case {
    bool autoKill;
    bool aliveAfter;
  };
  for (const Case& k : {Case{true, false}, Case{false, true}}) {
    SetUp();
    Dial* dial = MakeDial();
    int completions = 0;
    Tween t = Turn(dial, 3, 1).SetDelay(1).SetAutoKill(k.autoKill).OnComplete([&] { ++completions; });
    // Only 8 of the 64 delay frames, so the tween has not started moving when Complete() skips the
    // rest.
    Frames(8);
    t.Complete();
    EXPECT_EQ(dial->value, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.IsActive(), k.aliveAfter);
    EXPECT_FALSE(t.IsPlaying());
    // With auto-kill on this reaches a dead handle, with it off a tween that is already complete;
    // neither may fire OnComplete again.
    t.Complete();
    EXPECT_EQ(completions, 1) << "a second Complete does nothing";
  }
}

TEST_F(Tweening, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
  // Destroying the object or only the animated component, at once or at the end of a frame.
  struct Case {
    bool wholeObject;
    bool immediate;
  };
  for (const Case& k : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SetUp();
    Dial* dial = MakeDial();
    // Counted in locals because dial->writes would be gone together with the dial.
    int updates = 0, completions = 0, kills = 0, writes = 0;
    Tween t = Tweens::To(
                  dial, std::function<float()>([dial] { return dial->value; }),
                  [dial, &writes](float v) {
                    dial->value = v;
                    ++writes;
                  },
                  1.0f, 1)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    Frames(16);
    Object* doomed = k.wholeObject ? static_cast<Object*>(dial->gameObject()) : dial;
    if (k.immediate) {
      DestroyImmediate(doomed);
    } else {
      Destroy(doomed);
      Frames(1);  // still there during this frame's tween step
    }
    // Taken only now because a deferred Destroy leaves the target alive for one more tween step,
    // which may still write.
    const int writesBefore = writes, updatesBefore = updates;
    Frames(64);  // freed memory: any write would be a use after free
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 0) << "no callback once the target is gone";
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    t.Restart();  // handles of dead tweens do nothing
    t.Complete();
    EXPECT_EQ(writes, writesBefore);
  }
}

TEST_F(Tweening, KeepsRunningOnAnInactiveObject) {
  GameObject* parent = GameObject::Create("parent");
  Dial* dial = GameObject::Create("child", parent)->AddComponent<Dial>();
  Tween t = Turn(dial, 1, 0.5f);
  Frames(8);
  // The dial sits on a child of the object switched off here. The 8 frames before and 24 after
  // still add up to the full 0.5 s.
  parent->SetActive(false);
  Frames(24);
  EXPECT_EQ(dial->value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, RestartGoesBackToTheStartAndWaitsOutTheDelayWhenAsked) {
  struct Case {
    bool includeDelay;
    float afterQuarter;  // value 0.25 s after the restart
  };
  // The restart is followed by 16 frames, or 0.25 s. With the delay they are all spent waiting and
  // the value is still 4; without it half the movement is done: 4 + 4 * 0.5 = 6.
  for (const Case& k : {Case{true, 4}, Case{false, 6}}) {
    SetUp();
    Dial* dial = MakeDial(4);
    Tween t = Turn(dial, 8, 0.5f).SetDelay(0.25f).SetAutoKill(false);
    // 16 frames of delay and 32 of movement, so the tween is restarted after it has ended, which
    // needs auto-kill off.
    Frames(48);
    ASSERT_EQ(dial->value, 8);
    t.Restart(k.includeDelay);
    EXPECT_EQ(dial->value, 4) << "start values come back at once";
    EXPECT_TRUE(t.IsPlaying());
    Frames(16);
    EXPECT_EQ(dial->value, k.afterQuarter) << "includeDelay " << k.includeDelay;
  }
}

TEST_F(Tweening, OnlyATweenWithAutoKillOffCanBeRestartedAfterItEnds) {
  struct Case {
    bool autoKill;
    int completions;
  };
  for (const Case& k : {Case{true, 1}, Case{false, 2}}) {
    SetUp();
    Dial* dial = MakeDial();
    int completions = 0;
    Tween t = Turn(dial, 1, 0.25f).SetAutoKill(k.autoKill).OnComplete([&] { ++completions; });
    Frames(16);
    t.Restart();
    Frames(8);
    // With auto-kill on, Restart() met a dead handle and the value stays at 1. Otherwise 8 of 16
    // frames give 0.5, and the next 8 complete the tween a second time.
    EXPECT_EQ(dial->value, k.autoKill ? 1 : 0.5f);
    Frames(8);
    EXPECT_EQ(completions, k.completions);
  }
}

TEST_F(Tweening, RestartBeforeTheFirstStepReadsTheStartValueThen) {
  Dial* dial = MakeDial(1);
  Tween t = Turn(dial, 2, 0.25f).SetAutoKill(false);
  // Paused before its first step, so no start value has been read yet. After the restart, half way
  // from 5 to 2 is 3.5; a start value taken at creation would give 1.5.
  t.Pause();
  dial->value = 5;  // set up by its owner before playing, as reusable effects do
  t.Restart();
  Frames(8);
  EXPECT_EQ(dial->value, 3.5f);
}

TEST_F(Tweening, PauseHoldsAndPlayResumes) {
  Dial* dial = MakeDial();
  Tween t = Turn(dial, 1, 1);
  Frames(16);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Frames(32);
  EXPECT_EQ(dial->value, 0.25f);
  EXPECT_EQ(t.Elapsed(), 0.25f);
  // The 32 paused frames are not caught up: 16 frames before and 16 after the pause give 0.5.
  t.Play();
  Frames(16);
  EXPECT_EQ(dial->value, 0.5f);
}

TEST_F(Tweening, CallbacksFireInTheirOrder) {
  Dial* dial = MakeDial();
  std::vector<std::string> log;
  Turn(dial, 1, 2 * kFrame)
      .SetLoops(2)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  // Two loops of two frames take four frames; the two extra ones show that nothing follows the
  // kill. On a frame that ends a loop the update comes before the step, and on the last one
  // complete and kill follow.
  Frames(6);
  EXPECT_THAT(
      log, ElementsAre("start", "update", "update", "step", "update", "update", "step", "complete", "kill"));
}

TEST_F(Tweening, ACallbackMayRestartOrKillItsOwnTween) {
  Dial* dial = MakeDial();
  int completions = 0;
  // Declared ahead of its assignment so that the lambda can capture it by reference and find the
  // finished handle when it runs.
  Tween again;
  again = Turn(dial, 1, 0.25f).OnComplete([&] {
    // Only the first completion restarts, or the tween would never end.
    if (++completions == 1) again.Restart();
  });
  Frames(16);
  EXPECT_TRUE(again.IsActive()) << "restarted inside OnComplete: not auto-killed";
  EXPECT_EQ(dial->value, 0);
  Frames(16);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(again.IsActive());

  Dial* other = MakeDial();
  int updates = 0;
  Tween self;
  self = Turn(other, 1, 1).OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  Frames(10);
  EXPECT_EQ(updates, 1);
  // The value is written before OnUpdate runs, so the one step made before the kill stays: 1/64.
  EXPECT_EQ(other->value, kFrame);
}

TEST_F(Tweening, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
  LogCapture capture;
  Dial* dial = MakeDial();
  // The exception must not leave the frame or end the tween, which still reaches 1 after its 16
  // frames.
  Tween t = Turn(dial, 1, 0.25f).OnStart([] { throw std::runtime_error("boom"); });
  Frames(16);
  EXPECT_EQ(dial->value, 1);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "boom"));
}

TEST_F(Tweening, SettingsThatShapeTheTimingAreFixedOnceStarted) {
  LogCapture capture;
  Dial* dial = MakeDial();
  Tween t = Turn(dial, 1, 0.5f);
  Frames(1);
  // One step has run, so each of the two calls is refused with its own error, hence the count of 2
  // below.
  t.SetLoops(3).SetDelay(1);
  EXPECT_EQ(t.Duration(), 0.5f);
  EXPECT_EQ(t.Delay(), 0);
  EXPECT_EQ(capture.Count(LogChannel::Error, "fixed"), 2);
}

TEST_F(Tweening, ZeroDurationJumpsToTheEndOnTheFirstStep) {
  Dial* dial = MakeDial();
  int completions = 0;
  Turn(dial, 7, 0).OnComplete([&] { ++completions; });
  // Even without a duration, creating the tween writes nothing; the jump waits for the first step.
  EXPECT_EQ(dial->value, 0);
  Frames(1);
  EXPECT_EQ(dial->value, 7);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, EmptyHandlesDoNothing) {
  Tween none;
  // FAIL() would trip if the empty handle kept the callback and ran it, for instance on
  // Kill(true).
  none.SetEase(Ease::InBack).SetLoops(2).OnComplete([] { FAIL(); });
  none.Play();
  none.Restart();
  none.Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_EQ(none.Elapsed(), 0);
}

}  // namespace
}  // namespace eng::test
