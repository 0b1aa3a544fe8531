/*
 * WallClock is process-wide: SetForTest freezes it, Advance moves the frozen time, and
 * ResetToSystem hands it back to the real clock. The tests run in a fixed Eastern time zone, so
 * local and universal readings can be compared with literal times on any machine.
 */
#include "engine/kernel/WallClock.h"

#include <gtest/gtest.h>

#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"
#include "tests/support/ScopedTimeZone.h"

namespace eng {
namespace {

class WallClockTest : public ::testing::Test {
 protected:
  // The set time is shared static state and would otherwise leak into the next test.
  void TearDown() override { WallClock::ResetToSystem(); }
  quor::test::ScopedTimeZone zone_{quor::test::kEasternTime};
};

TEST_F(WallClockTest, StandsStillAtTheTimeATestSets) {
  WallClock::SetForTest(DateTime(2026, 12, 17, 15, 4, 5, 0, DateTimeKind::Local));
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 12, 17, 15, 4, 5));
    // Equality of DateTime ignores the kind, as both readings equal values built without one, so
    // the kind needs its own check.
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
    // December is standard time, five hours behind: 15:04:05 local is 20:04:05 universal.
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 12, 17, 20, 4, 5));
    EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
  }
  EXPECT_TRUE(WallClock::IsSetForTest());
}

TEST_F(WallClockTest, TakesAUniversalTimeAsUniversal) {
  WallClock::SetForTest(DateTime(2026, 7, 1, 16, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 7, 1, 16, 0, 0));
  // July is daylight time, four hours behind, so 16:00 universal reads 12:00.
  EXPECT_EQ(WallClock::Now(), DateTime(2026, 7, 1, 12, 0, 0));
}

TEST_F(WallClockTest, AdvancesAcrossMidnightAndChangesTheDay) {
  WallClock::SetForTest(DateTime(2026, 12, 17, 23, 59, 0));
  EXPECT_EQ(Culture::ShortDate(WallClock::Now()), "12/17/2026");
  WallClock::Advance(TimeSpan::FromMinutes(2));
  EXPECT_EQ(WallClock::Now(), DateTime(2026, 12, 18, 0, 1, 0));
  EXPECT_EQ(Culture::ShortDate(WallClock::Now()), "12/18/2026");
  // Negative spans are allowed: 00:01:00 less 90 seconds is 23:59:30 on the day before.
  WallClock::Advance(-TimeSpan::FromSeconds(90));
  EXPECT_EQ(WallClock::Now(), DateTime(2026, 12, 17, 23, 59, 30));
}

TEST_F(WallClockTest, KeepsLocalTimeSteadyOverADaylightSavingChange) {
  // 1:30 EST plus one hour is 3:30 EDT: the clock moves by elapsed time, not by reading.
  WallClock::SetForTest(DateTime(2026, 3, 8, 1, 30, 0));
  // In universal time this goes from 6:30 to 7:30, and 7:30 is past the change at 7:00.
  WallClock::Advance(TimeSpan::FromHours(1));
  EXPECT_EQ(WallClock::Now(), DateTime(2026, 3, 8, 3, 30, 0));
}

TEST_F(WallClockTest, CannotMoveTheSystemClock) {
  LogCapture capture;
  // No time has been set, so Advance logs an error and leaves the system clock in charge.
  WallClock::Advance(TimeSpan::FromDays(1));
  EXPECT_FALSE(WallClock::IsSetForTest());
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "WallClock::Advance"));
}

TEST_F(WallClockTest, ResetReturnsToTheSystemClock) {
  const DateTime past(2001, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  WallClock::SetForTest(past);
  WallClock::ResetToSystem();
  EXPECT_FALSE(WallClock::IsSetForTest());
  EXPECT_GT(WallClock::UtcNow(), past);
}

}  // namespace
}  // namespace eng
