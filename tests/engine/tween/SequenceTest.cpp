/*
 * Checks how a sequence places tweens, intervals, callbacks and other sequences on one timeline
 * and plays them frame by frame. The expected values rest on a step of 1/64 second, so 0.25
 * seconds are 16 frames and the times used are exact in binary, which is why many floats are
 * compared with EXPECT_EQ. Each test builds a sequence, advances it with Frames and reads the
 * dials, which record their value and number of writes. A sequence is built before its first
 * frame; later additions are refused.
 */
#include <gmock/gmock.h>

#include "TweenFixture.h"
#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Sequences : public TweenTest {};

TEST_F(Sequences, AppendJoinAndInsertPlaceChildrenOnTheTimeline) {
  Dial* a = MakeDial();
  Dial* b = MakeDial();
  Dial* c = MakeDial();
  Dial* d = MakeDial();
  Sequence s = Tweens::NewSequence();
  // In frames, a runs from 0 to 16, b from 0 to 32, c from 32 to 48 and d from 8 to 24. Join
  // starts b together with a, and Insert takes an absolute time that does not move the other
  // children.
  s.Append(Turn(a, 1, 0.25f))
      .Join(Turn(b, 1, 0.5f))
      .Append(Turn(c, 1, 0.25f))
      .Insert(0.125f, Turn(d, 1, 0.25f));
  EXPECT_EQ(s.Duration(), 0.75f) << "Append goes after the longest child so far";

  struct Sample {
    int frame;
    float a, b, c, d;
  };
  const Sample samples[] = {{8, 0.5f, 0.25f, 0, 0},
                            {16, 1, 0.5f, 0, 0.5f},
                            {32, 1, 1, 0, 1},
                            {40, 1, 1, 0.5f, 1},
                            {48, 1, 1, 1, 1}};
  int frame = 0;
  for (const Sample& k : samples) {
    // The table holds absolute frames while Frames takes a number of steps, so only the difference
    // is played.
    Frames(k.frame - frame);
    frame = k.frame;
    EXPECT_EQ(a->value, k.a) << "frame " << k.frame;
    EXPECT_EQ(b->value, k.b) << "frame " << k.frame;
    EXPECT_EQ(c->value, k.c) << "frame " << k.frame;
    EXPECT_EQ(d->value, k.d) << "frame " << k.frame;
    if (k.frame < 32) {
      EXPECT_EQ(c->writes, 0) << "a child is not touched before its slot";
    }
  }
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, CallbacksFireInTimelineOrderOnTheirFrame) {
  struct Case {
    float prepend;
    std::vector<std::string> log;
  };
  // The interval of 0.125 seconds moves every entry on the timeline by 8 frames, but OnStart still
  // fires on the first frame. Without it, "a" sits at time 0 and is also reached on frame 1.
  const Case cases[] = {
      {0, {"start@1", "a@1", "d@8", "b@16", "c@32", "done@32"}},
      {0.125f, {"start@1", "a@8", "d@16", "b@24", "c@40", "done@40"}},
  };
  for (const Case& k : cases) {
    // Starts the case afresh, frame count included; otherwise the second row would not see its
    // start on frame 1.
    SetUp();
    std::vector<std::string> log;
    auto note = [&log](const char* name) {
      return [&log, name] { log.push_back(std::string(name) + "@" + std::to_string(Time::frameCount())); };
    };
    Dial* dial = MakeDial();
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(note("a"))
        .Append(Turn(dial, 1, 0.25f))
        .AppendCallback(note("b"))
        .AppendInterval(0.25f)
        .AppendCallback(note("c"))
        .InsertCallback(0.125f, note("d"))
        .OnStart(note("start"))
        .OnComplete(note("done"));
    // Prepended last on purpose, so it has to shift the children already placed, the inserted
    // callback among them.
    if (k.prepend > 0) s.PrependInterval(k.prepend);
    Frames(64);
    EXPECT_THAT(log, ElementsAreArray(k.log)) << "prepend " << k.prepend;
  }
}

TEST_F(Sequences, TheSequenceEaseBendsTimeForEveryChild) {
  struct Case {
    Ease ease;
    float firstAtHalf, secondAtHalf, secondAtThreeQuarters;
  };
  // The ease maps the time of the whole sequence before the children see it. With InQuad, half
  // time becomes 0.25, which is half of the first child; three quarters becomes 0.5625, which is
  // 0.125 of the second.
  for (const Case& k : {Case{Ease::Linear, 1, 0, 0.5f}, Case{Ease::InQuad, 0.5f, 0, 0.125f},
                        Case{Ease::OutQuad, 1, 0.5f, 0.875f}}) {
    SetUp();
    Dial* first = MakeDial();
    Dial* second = MakeDial();
    Sequence s = Tweens::NewSequence();
    s.Append(Turn(first, 1, 0.5f)).Append(Turn(second, 1, 0.5f)).SetEase(k.ease);
    Frames(32);
    EXPECT_EQ(first->value, k.firstAtHalf) << "ease " << static_cast<int>(k.ease);
    EXPECT_EQ(second->value, k.secondAtHalf);
    Frames(16);
    EXPECT_EQ(second->value, k.secondAtThreeQuarters);
  }
}

TEST_F(Sequences, ChainedTweensOfOneValueStartWhereThePreviousEndedAndRestartFromTheFirst) {
  Dial* dial = MakeDial(1);
  Sequence s = Tweens::NewSequence();
  // Without SetAutoKill(false) the sequence would be gone when it ends, and Restart would have
  // nothing to act on.
  s.Append(Turn(dial, 1.4f, 0.25f)).Append(Turn(dial, 0.5f, 0.25f)).SetAutoKill(false);
  Frames(24);
  // Half way from 1.4 to 0.5. The second tween must read its start when it is reached; a start of
  // 1 taken at creation would give 0.75 here.
  EXPECT_FLOAT_EQ(dial->value, 0.95f);
  Frames(8);
  EXPECT_EQ(dial->value, 0.5f);
  EXPECT_TRUE(s.IsActive());
  s.Restart();
  EXPECT_EQ(dial->value, 1) << "the earliest child's start wins on a rewind";
  Frames(8);
  EXPECT_FLOAT_EQ(dial->value, 1.2f);
}

TEST_F(Sequences, RestartWaitsOutTheSequenceDelayAndChildDelaysWhenAsked) {
  struct Case {
    bool includeDelay;
    int framesToHalf;  // from the restart until the child is half way
  };
  // Half way takes 8 frames of child delay and 8 of movement, so 16; the sequence's own delay adds
  // another 16 when it is included.
  for (const Case& k : {Case{true, 32}, Case{false, 16}}) {
    SetUp();
    Dial* dial = MakeDial();
    Sequence s = Tweens::NewSequence();
    s.Append(Turn(dial, 1, 0.25f).SetDelay(0.125f)).SetDelay(0.25f).SetAutoKill(false);
    // The sequence's own delay is not part of the duration: 0.125 + 0.25 is the child alone.
    EXPECT_EQ(s.Duration(), 0.375f) << "a child's delay is part of the timeline";
    Frames(64);
    ASSERT_EQ(dial->value, 1);
    s.Restart(k.includeDelay);
    EXPECT_EQ(dial->value, 0);
    // Stopping one frame short and then stepping once pins the exact frame, so a delay that is one
    // frame off fails.
    Frames(k.framesToHalf - 1);
    EXPECT_LT(dial->value, 0.5f);
    Frames(1);
    EXPECT_EQ(dial->value, 0.5f) << "includeDelay " << k.includeDelay;
  }
}

TEST_F(Sequences, ADestroyedNestedTargetKillsTheWholeSequenceQuietly) {
  Dial* a = MakeDial(0, "a");
  Dial* b = MakeDial(0, "b");
  int calls = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Turn(a, 1, 0.25f))
      .AppendCallback([&] { ++calls; })
      .Append(Turn(b, 1, 0.25f))
      .OnComplete([&] { ++calls; })
      .OnKill([&] { ++calls; });
  Frames(8);
  // Frame 8 is the middle of the first tween, so the callback and the second tween are still to
  // come.
  DestroyImmediate(a->gameObject());
  Frames(64);
  EXPECT_FALSE(s.IsActive());
  // The counter is shared by the timeline callback, OnComplete and OnKill, so zero means that not
  // even OnKill ran.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(b->writes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Sequences, LoopsRewindOrPlayBackwardAndCallbacksFireGoingForward) {
  struct Case {
    LoopType type;
    float atThreeEighths, atFiveEighths, end;
    int callbacks;
  };
  // One pass is 32 frames, and the samples are at frames 24, 40 and 64. On frame 40 Restart is 8
  // frames into the first tween, at 0.5, while Yoyo is 8 frames back from the end, at 1.5. Yoyo
  // passes its callback a second time going backward, which does not count. Incremental gives the
  // same values as Restart here.
  for (const Case& k : {Case{LoopType::Restart, 1.5f, 0.5f, 2, 2}, Case{LoopType::Yoyo, 1.5f, 1.5f, 0, 1},
                        Case{LoopType::Incremental, 1.5f, 0.5f, 2, 2}}) {
    SetUp();
    Dial* dial = MakeDial();
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Turn(dial, 1, 0.25f))
        .Append(Turn(dial, 2, 0.25f))
        .InsertCallback(0.125f, [&] { ++callbacks; })
        .SetLoops(2, k.type);
    Frames(24);
    EXPECT_EQ(dial->value, k.atThreeEighths) << "loop type " << static_cast<int>(k.type);
    Frames(16);
    EXPECT_EQ(dial->value, k.atFiveEighths) << "loop type " << static_cast<int>(k.type);
    Frames(24);
    EXPECT_EQ(dial->value, k.end);
    EXPECT_EQ(callbacks, k.callbacks);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(Sequences, CompleteFinishesEveryChildButSkipsTimelineCallbacks) {
  Dial* a = MakeDial();
  Dial* b = MakeDial();
  std::vector<std::string> log;
  Sequence s = Tweens::NewSequence();
  s.Append(Turn(a, 1, 0.25f).OnComplete([&] { log.push_back("a done"); }))
      .AppendCallback([&] { log.push_back("callback"); })
      .Join(Turn(b, 2, 0.5f))
      .OnComplete([&] { log.push_back("done"); });
  // Only 4 of a's 16 frames have played, so both tweens and the callback are still unfinished when
  // Complete is called.
  Frames(4);
  s.Complete();
  EXPECT_EQ(a->value, 1);
  EXPECT_EQ(b->value, 2);
  // A child's own OnComplete does run, and before that of the sequence; only callbacks placed on
  // the timeline are skipped.
  EXPECT_THAT(log, ElementsAre("a done", "done"));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, ANestedSequencePlaysInItsSlot) {
  Dial* a = MakeDial();
  Dial* b = MakeDial();
  int innerCallbacks = 0;
  Sequence inner = Tweens::NewSequence();
  inner.Append(Turn(a, 1, 0.25f)).AppendCallback([&] { ++innerCallbacks; });
  Sequence outer = Tweens::NewSequence();
  outer.AppendInterval(0.25f).Append(inner).Append(Turn(b, 1, 0.25f));
  EXPECT_EQ(outer.Duration(), 0.75f);
  Frames(16);
  // The interval's end and the inner sequence's start are the same moment, so this frame already
  // writes the starting value.
  EXPECT_EQ(a->writes, 1) << "reached at the end of the interval";
  Frames(16);
  EXPECT_EQ(a->value, 1);
  // The callback at the very end of the inner sequence fires on the frame that finishes it, not on
  // the next one.
  EXPECT_EQ(innerCallbacks, 1);
  EXPECT_EQ(b->value, 0);
  Frames(16);
  EXPECT_EQ(b->value, 1);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, RefusesChangesOnceStartedAndControlsOfNestedTweens) {
  LogCapture capture;
  Dial* a = MakeDial();
  Dial* b = MakeDial();
  Tween nested = Turn(a, 1, 0.25f);
  Sequence s = Tweens::NewSequence();
  s.Append(nested);

  Sequence other = Tweens::NewSequence();
  // The refused child must leave the second sequence unchanged, hence the duration of 0 below.
  other.Append(nested);
  EXPECT_EQ(other.Duration(), 0);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "already in a sequence"));

  nested.Kill();
  nested.Pause();
  EXPECT_TRUE(nested.IsActive()) << "a nested tween belongs to its sequence";
  EXPECT_EQ(capture.Count(LogChannel::Error, "controlled by the sequence"), 2);

  // One frame is enough to count as started and closes the sequence to additions.
  Frames(1);
  s.Append(Turn(b, 1, 0.25f)).AppendInterval(1);
  EXPECT_EQ(s.Duration(), 0.25f);
  // One line for the tween and one for the interval; a refused call still returns the sequence, so
  // the chain goes on.
  EXPECT_EQ(capture.Count(LogChannel::Error, "already started"), 2);

  Tween endless = Turn(b, 1, 0.25f).SetLoops(-1);
  Sequence third = Tweens::NewSequence();
  third.Append(endless);
  // Endless loops would leave no end time to place later children after, so the duration counts
  // one pass.
  EXPECT_EQ(third.Duration(), 0.25f) << "an endless child plays once";
}

TEST_F(Sequences, APausedSequenceWaitsForPlayOrRestart) {
  Dial* dial = MakeDial();
  Sequence s = Tweens::NewSequence();
  s.Append(Turn(dial, 1, 0.25f)).SetAutoKill(false).Pause();
  Frames(32);
  EXPECT_EQ(dial->writes, 0);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  // Time spent paused is not caught up: 8 frames after Play the tween is half way, as if it had
  // just begun.
  Frames(8);
  EXPECT_EQ(dial->value, 0.5f);
  EXPECT_TRUE(s.IsPlaying());
}

}  // namespace
}  // namespace eng::test
