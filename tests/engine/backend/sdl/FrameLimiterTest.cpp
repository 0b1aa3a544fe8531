#include "engine/backend/sdl/FrameLimiter.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// Times are made up: the limiter only does arithmetic on the clock it is given.
TEST(FrameLimiterTest, FramesStartOnePeriodApartWhateverTheyCost) {
  FrameLimiter limiter;
  const double period = 1.0 / 50;
  // The first frame's end is the anchor: the next starts a period later.
  EXPECT_NEAR(limiter.WaitAfterFrame(100, 50), period, 1e-9);
  double start = 100 + period;
  for (double cost : {0.002, 0.015, 0.0199, 0.0}) {
    const double wait = limiter.WaitAfterFrame(start + cost, 50);
    EXPECT_NEAR(wait, period - cost, 1e-9) << cost;
    start += cost + wait;
  }
}

TEST(FrameLimiterTest, ALateFrameRunsTheNextAtOnceAndAVeryLateOneStartsAfresh) {
  FrameLimiter limiter;
  EXPECT_NEAR(limiter.WaitAfterFrame(0, 10), 0.1, 1e-9);  // the next frame is due at 0.1
  // It runs from 0.1 to 0.25: the one due at 0.2 is late and starts at once...
  EXPECT_EQ(limiter.WaitAfterFrame(0.25, 10), 0);
  // ...and the one after is on time again at 0.3.
  EXPECT_NEAR(limiter.WaitAfterFrame(0.27, 10), 0.03, 1e-9);
  // Ending at 0.9, far behind 0.4: no burst of frames to catch up; the next starts now and the
  // one after a period later.
  EXPECT_EQ(limiter.WaitAfterFrame(0.9, 10), 0);
  EXPECT_NEAR(limiter.WaitAfterFrame(0.92, 10), 0.08, 1e-9);
}

TEST(FrameLimiterTest, NoTargetMeansNoWait) {
  FrameLimiter limiter;
  EXPECT_EQ(limiter.WaitAfterFrame(5, -1), 0);
  EXPECT_EQ(limiter.WaitAfterFrame(5, 0), 0);
  // A target set later starts from that frame.
  EXPECT_NEAR(limiter.WaitAfterFrame(6, 20), 0.05, 1e-9);
}

}  // namespace
}  // namespace eng::test
