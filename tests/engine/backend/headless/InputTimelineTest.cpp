/*
 * Checks that a timeline filled through chained calls hands its events back sorted by time,
 * whatever order they were added in, and that a time below zero or not a number adds nothing but
 * an error in the log.
 */
#include "engine/backend/headless/InputTimeline.h"

#include <gmock/gmock.h>

#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

TEST(InputTimeline, KeepsTimeOrderAndTheOrderOfEqualTimes) {
  InputTimeline timeline;
  // Added as 1.0, 0.5, 1.0, 0.5, 0.25. The two pairs of equal times show that the sort is stable:
  // Down stays before Move, and Up before Pause.
  timeline.Up(1.0, 0).Down(0.5, 0, {1, 2}).Pause(1.0, true).Move(0.5, 0, {3, 4}).Focus(0.25, false);
  std::vector<double> times;
  std::vector<TimelineEvent::Kind> kinds;
  for (const TimelineEvent& e : timeline.events()) {
    times.push_back(e.time);
    kinds.push_back(e.kind);
  }
  EXPECT_THAT(times, ::testing::ElementsAre(0.25, 0.5, 0.5, 1.0, 1.0));
  EXPECT_EQ(timeline.events()[1].input.kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(timeline.events()[2].input.kind, InputEvent::Kind::PointerMove);
  EXPECT_EQ(timeline.events()[3].input.kind, InputEvent::Kind::PointerUp);
  EXPECT_EQ(kinds[4], TimelineEvent::Kind::Pause);
  EXPECT_EQ(timeline.duration(), 1.0);
}

TEST(InputTimeline, DropsEventsBeforeTheStart) {
  LogCapture log;
  InputTimeline timeline;
  // NaN compares false with everything, so a bare "time < 0" test would let it in.
  timeline.Down(-0.1, 0, {0, 0}).Down(std::nan(""), 1, {0, 0});
  EXPECT_TRUE(timeline.empty());
  EXPECT_EQ(log.Count(LogChannel::Error, "event dropped"), 2);
}

}  // namespace
}  // namespace eng::test
