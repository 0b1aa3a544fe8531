/*
 * Checks the timers of GameClock by driving the engine and the clock one frame at a time and
 * noting in which tick each callback runs. A new timer waits in a queue, goes live at the end of
 * the next Update and counts time from the tick after that. Removal and clearing during a tick
 * only mark timers, and the marked ones leave when the tick ends. Most expectations below follow
 * from this order.
 */
#include "core/GameClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"

namespace {

using ::testing::ElementsAre;

class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset();
    // The clock is a singleton, so without this the timers of an earlier test would still be
    // running.
    GameClock::DestroyInstanceForTest();
  }
  void TearDown() override { eng::Engine::Reset(); }
  GameClock& clock() { return *GameClock::Instance(); }
  // One frame: the engine sets the frame time, then the boot object ticks the clock.
  int Tick(float delta) {
    // The frame time must be set before the clock reads it. The counter rises only after Update,
    // so a callback that reads tick_ sees the number of the tick it runs in.
    eng::Engine::Frame(delta);
    clock().Update();
    return tick_++;
  }
  int tick_ = 0;
};

TEST_F(GameClockTest, OneShotFiresOnceWhenItsDurationHasPassed) {
  std::vector<int> firedOn;
  // Created before tick 0: live at the end of tick 0, counts from tick 1.
  auto ev = clock().CreateClock(0.5f, 1, [&] { firedOn.push_back(tick_); });
  EXPECT_FALSE(clock().IsContain(ev)) << "not live in its creation frame";
  // Steps of 1/64 are exact in binary, so the sum reaches 0.5 after exactly 32 live ticks, with no
  // rounding to shift the result.
  for (int i = 0; i <= 40; ++i) Tick(1.0f / 64);
  EXPECT_THAT(firedOn, ElementsAre(32));
  EXPECT_FALSE(clock().IsContain(ev));
}

TEST_F(GameClockTest, LoopCountsFireTheirNumberOfTimesThenTheTimerIsGone) {
  struct Case {
    int loopCount;
    float duration;
    float delta;
    std::vector<int> ticks;
  };
  // With a duration of 1 and steps of 0.25, a timer needs four live ticks per round, so three
  // rounds fire at 4, 8 and 12. The last case would be due twice within one step of 0.25, but
  // fires once in tick 1 and once in tick 2.
  const Case cases[] = {
      {3, 1.0f, 0.25f, {4, 8, 12}},
      {1, 0.5f, 0.25f, {2}},
      {-1, 0.5f, 0.25f, {2, 4, 6, 8, 10, 12, 14, 16}},  // for ever
      {0, 0.25f, 0.25f, {1}},  // 0: fires only when its whole duration passes in its first live tick
      {0, 0.5f, 0.25f, {}},
      {2, 0.1f, 0.25f, {1, 2}},  // at most once per frame; the overshoot is not carried over
  };
  for (const Case& c : cases) {
    // Called by hand to get a new clock for each case; tick_ is not part of SetUp and is reset
    // separately.
    SetUp();
    tick_ = 0;
    std::vector<int> fired;
    auto ev = clock().CreateClock(c.duration, c.loopCount, [&] { fired.push_back(tick_); });
    for (int i = 0; i <= 16; ++i) Tick(c.delta);
    EXPECT_EQ(fired, c.ticks) << "loopCount " << c.loopCount << " duration " << c.duration;
    // After 17 ticks only the endless timer is still live, and the one with count 0 is gone even
    // if it never fired.
    EXPECT_EQ(clock().IsContain(ev), c.loopCount < 0) << "loopCount " << c.loopCount;
  }
}

TEST_F(GameClockTest, GameTimeStopsAtTimeScaleZeroAndRealTimeDoesNot) {
  int game = 0, real = 0;
  clock().CreateClock(0.5f, 1, [&] { ++game; }, false);
  clock().CreateClock(0.5f, 1, [&] { ++real; }, true);
  // Scaled time stands still from here on, so only the timer created with true, which counts real
  // time, can become due.
  eng::Time::SetTimeScale(0);
  for (int i = 0; i <= 40; ++i) Tick(1.0f / 64);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
}

TEST_F(GameClockTest, AttackMusicTimerOfAQueuedDurationIsRefusedUntilThatOneIsLive) {
  auto first = clock().CreateClock(0.25f, 1, [] {}, false, ClockEventType::AttackMusic);
  auto second = clock().CreateClock(0.25f, 1, [] {}, false, ClockEventType::AttackMusic);
  auto otherLength = clock().CreateClock(0.5f, 1, [] {}, false, ClockEventType::AttackMusic);
  auto plain = clock().CreateClock(0.25f, 1, [] {});
  EXPECT_NE(first, nullptr);
  // Refused because the first timer has the same type and duration and is still queued; another
  // duration or another type is accepted.
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(otherLength, nullptr);
  EXPECT_NE(plain, nullptr);
  Tick(0.01f);
  // The tick has moved the first timer from the queue to the live ones, so the same duration is
  // accepted again.
  EXPECT_NE(clock().CreateClock(0.25f, 1, [] {}, false, ClockEventType::AttackMusic), nullptr);
}

TEST_F(GameClockTest, DueTimersFireInCreationOrderAndAThrowingOneEndsOnlyItself) {
  std::vector<std::string> calls;
  int throwingCalls = 0;
  clock().CreateClock(0.1f, 1, [&] { calls.push_back("a"); });
  auto bad = clock().CreateClock(0.1f, -1, [&] {
    ++throwingCalls;
    throw std::runtime_error("timer broke");
  });
  clock().CreateClock(0.1f, 1, [&] {
    calls.push_back("c");
    // Created during the second tick, so it goes live as that tick ends and fires in the third.
    clock().CreateClock(0.01f, 1, [&] { calls.push_back("made in a callback"); });
  });
  eng::LogCapture log;
  Tick(0.1f);  // goes live
  Tick(0.1f);  // all three due
  EXPECT_THAT(calls, ElementsAre("a", "c"));
  // The timer was endless, but its exception ends it after one call, while the timer after it
  // still runs in the same tick.
  EXPECT_EQ(throwingCalls, 1);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "timer broke"));
  EXPECT_FALSE(clock().IsContain(bad));
  Tick(0.1f);
  EXPECT_THAT(calls, ElementsAre("a", "c", "made in a callback"));
  EXPECT_EQ(throwingCalls, 1);
}

TEST_F(GameClockTest, RemovedTimersNeverFireEvenWhenStillQueued) {
  int queuedFired = 0, liveFired = 0;
  auto queued = clock().CreateClock(0.1f, 1, [&] { ++queuedFired; });
  // The timer is removed before it was ever live, so it must be dropped from the queue too.
  clock().RemoveClock(queued);
  auto live = clock().CreateClock(0.3f, 1, [&] { ++liveFired; });
  Tick(0.1f);
  EXPECT_TRUE(clock().IsContain(live));
  clock().RemoveClock(live);
  // Removing a null timer is allowed and does nothing.
  clock().RemoveClock(nullptr);
  EXPECT_FALSE(clock().IsContain(live)) << "marked timers are not contained";
  for (int i = 0; i < 10; ++i) Tick(0.1f);
  EXPECT_EQ(queuedFired, 0);
  EXPECT_EQ(liveFired, 0);
}

TEST_F(GameClockTest, TimerMarkedEarlierInTheSameTickStillFiresThatTick) {
  std::vector<std::string> calls;
  // Declared ahead of the first timer, whose callback captures it by reference and reads it only
  // after it has been assigned below.
  GameClock::ClockEventPtr second;
  clock().CreateClock(0.1f, 1, [&] {
    calls.push_back("first");
    clock().RemoveClock(second);
  });
  second = clock().CreateClock(0.1f, -1, [&] { calls.push_back("second"); });
  Tick(0.1f);
  Tick(0.1f);
  Tick(0.1f);
  // Both are due in the second tick, and the mark set by the first does not stop the second there.
  // In the third tick the second is gone, although it was endless.
  EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(GameClockTest, ClearAllFromACallbackWaitsForTheEndOfTheTick) {
  std::vector<std::string> calls;
  clock().CreateClock(0.1f, -1, [&] {
    calls.push_back("clears");
    clock().ClearAllClock();
    // Created after the clear was asked for but before it is carried out, so it is swept away with
    // the others and never fires.
    clock().CreateClock(0.1f, 1, [&] { calls.push_back("made after clear"); });
  });
  clock().CreateClock(0.1f, -1, [&] { calls.push_back("later in the list"); });
  Tick(0.1f);
  Tick(0.1f);
  EXPECT_THAT(calls, ElementsAre("clears", "later in the list"));
  for (int i = 0; i < 5; ++i) Tick(0.1f);
  EXPECT_EQ(calls.size(), 2u) << "nothing is left after the clear";

  // Outside a tick the clear is immediate.
  auto ev = clock().CreateClock(0.1f, 1, [] {});
  Tick(0.1f);
  clock().ClearAllClock();
  EXPECT_FALSE(clock().IsContain(ev));
}

TEST_F(GameClockTest, TimerWithoutCallbackIsDropped) {
  int fired = 0;
  auto ev = clock().CreateClock(0.1f, -1, nullptr);
  auto other = clock().CreateClock(0.1f, -1, [&] { ++fired; });
  Tick(0.1f);
  Tick(0.1f);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(clock().IsContain(other));
  // The timer was endless, so it is the missing callback that removed it, and its neighbour keeps
  // running.
  EXPECT_FALSE(clock().IsContain(ev));
}

}  // namespace
