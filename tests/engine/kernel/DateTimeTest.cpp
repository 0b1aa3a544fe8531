/*
 * Checks DateTime and TimeSpan against hand-written expected values: calendar fields, arithmetic,
 * ordering, Unix time and zone conversion. Equality looks only at the reading and not at the kind,
 * so wherever the kind matters a test asserts it separately. Bad input does not throw here: it
 * yields a fallback value and an error line, which a LogCapture opened beforehand lets the test
 * inspect. The tests share no state, and only the local time test depends on a time zone, which it
 * sets for itself.
 */
#include "engine/kernel/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/kernel/Log.h"
#include "tests/support/ScopedTimeZone.h"

namespace eng {
namespace {

using quor::test::kEasternTime;
using quor::test::ScopedTimeZone;

TEST(DateTime, AnswersItsCalendarFields) {
  struct Case {
    DateTime value;
    int year, month, day, hour, minute, second, millisecond;
    eng::DayOfWeek weekday;
    int dayOfYear;
  };
  // The days of the year cover the leap rules: 2000 is a leap year although 100 divides it, so 1
  // March is 31 + 29 + 1 = 61, while 9999 ends on day 365.
  const Case cases[] = {
      {DateTime(2026, 12, 17, 15, 4, 5, 7), 2026, 12, 17, 15, 4, 5, 7, eng::DayOfWeek::Thursday, 351},
      {DateTime(2024, 2, 29), 2024, 2, 29, 0, 0, 0, 0, eng::DayOfWeek::Thursday, 60},
      {DateTime(2000, 3, 1, 23, 59, 59, 999), 2000, 3, 1, 23, 59, 59, 999, eng::DayOfWeek::Wednesday, 61},
      {DateTime(2026, 12, 31), 2026, 12, 31, 0, 0, 0, 0, eng::DayOfWeek::Thursday, 365},
      {DateTime::MinValue(), 1, 1, 1, 0, 0, 0, 0, eng::DayOfWeek::Monday, 1},
      {DateTime::MaxValue(), 9999, 12, 31, 23, 59, 59, 999, eng::DayOfWeek::Friday, 365},
  };
  for (const Case& c : cases) {
    // Packs the date into one readable number for failure messages, so 17 December 2026 shows as
    // 20261217.
    SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
    EXPECT_EQ(c.value.Year(), c.year);
    EXPECT_EQ(c.value.Month(), c.month);
    EXPECT_EQ(c.value.Day(), c.day);
    EXPECT_EQ(c.value.Hour(), c.hour);
    EXPECT_EQ(c.value.Minute(), c.minute);
    EXPECT_EQ(c.value.Second(), c.second);
    EXPECT_EQ(c.value.Millisecond(), c.millisecond);
    EXPECT_EQ(c.value.DayOfWeek(), c.weekday);
    EXPECT_EQ(c.value.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(c.value.Date(), DateTime(c.year, c.month, c.day));
    // Milliseconds since midnight: 15:04:05.007 gives ((15 * 60 + 4) * 60 + 5) * 1000 + 7 =
    // 54245007.
    EXPECT_EQ(c.value.TimeOfDay().TotalMilliseconds(),
              ((c.hour * 60 + c.minute) * 60 + c.second) * 1000 + c.millisecond);
  }
}

TEST(DateTime, RejectsImpossibleFieldsWithAnError) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
  };
  // Each row breaks a single field, mostly by one step past its limit. 1900 is no leap year
  // because 100 divides it and 400 does not; years 0 and 10000 lie just outside the range 1 to
  // 9999.
  const Case cases[] = {{2026, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},   {2026, 13, 1, 0, 0, 0, 0},
                        {2026, 0, 1, 0, 0, 0, 0},  {2026, 4, 31, 0, 0, 0, 0},   {2026, 1, 1, 24, 0, 0, 0},
                        {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 0, 1000}, {0, 1, 1, 0, 0, 0, 0},
                        {10000, 1, 1, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    // Must exist before the value below, because the constructor itself logs the error.
    LogCapture capture;
    const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond,
                         DateTimeKind::Local);
    EXPECT_EQ(value, DateTime::MinValue());
    // The fallback to the minimum still keeps the kind asked for; the comparison above would not
    // notice a lost one.
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "DateTime out of range"))
        << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_TRUE(DateTime::IsValid(2000, 2, 29));
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
}

TEST(DateTime, AddsSpansAcrossDaysMonthsAndYears) {
  const DateTime lateEvening(2026, 12, 31, 23, 59, 0);
  EXPECT_EQ(lateEvening.AddMinutes(2), DateTime(2027, 1, 1, 0, 1, 0));
  // 60001 ms is one minute and 1 ms, which carries through every field into the new year.
  EXPECT_EQ(lateEvening + TimeSpan::FromMilliseconds(60001), DateTime(2027, 1, 1, 0, 0, 0, 1));
  EXPECT_EQ(lateEvening - TimeSpan::FromDays(365), DateTime(2025, 12, 31, 23, 59, 0));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2026, 3, 1).AddHours(-0.5), DateTime(2026, 2, 28, 23, 30, 0));
  // Fractions round to the nearest millisecond: 1.0006 s is 1000.6 ms, which becomes 1001.
  EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(1.0006), DateTime(2026, 1, 1, 0, 0, 1, 1));
  // Adding months keeps the time of day and pulls the day back to the last one the target month
  // has, so the 31st becomes 28 February and does not spill into March.
  EXPECT_EQ(DateTime(2026, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2026, 2, 28, 8, 0, 0));
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  // Counts back over two year ends: three months reach December 2025, twelve more December 2024.
  EXPECT_EQ(DateTime(2026, 3, 15).AddMonths(-15), DateTime(2024, 12, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ((DateTime(2027, 1, 1) - DateTime(2026, 12, 17, 12, 0, 0)).TotalHours(), 14 * 24 + 12);
  // Arithmetic carries the kind over to its result.
  EXPECT_EQ(DateTime(2026, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc).AddDays(3).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ClampsArithmeticAtTheEndsOfTheCalendar) {
  LogCapture capture;
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2, 1, 1).AddYears(-5), DateTime::MinValue());
  EXPECT_EQ(DateTime(2026, 1, 1) + TimeSpan::FromDays(1e9), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2026, 1, 1).AddMonths(-30000), DateTime::MinValue());
  // One error for each of the four calls above, so a clamp may neither stay silent nor log twice.
  EXPECT_EQ(capture.Count(LogChannel::Error, "clamped"), 4);
}

TEST(DateTime, OrdersByReadingAndSubtractsToSpans) {
  const DateTime a(2026, 12, 17, 10, 0, 0), b(2026, 12, 17, 10, 0, 1);
  EXPECT_LT(a, b);
  EXPECT_EQ(b - a, TimeSpan::FromSeconds(1));
  EXPECT_EQ(a, DateTime::SpecifyKind(a, DateTimeKind::Utc));  // the kind is not compared
}

TEST(DateTime, ConvertsToAndFromUnixTime) {
  struct Case {
    int64_t seconds;
    DateTime utc;
  };
  const Case cases[] = {
      {0, DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)},
      {1797519845, DateTime(2026, 12, 17, 15, 4, 5, 0, DateTimeKind::Utc)},
      {-1, DateTime(1969, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc)},
  };
  for (const Case& c : cases) {
    const DateTime value = DateTime::FromUnixTimeSeconds(c.seconds);
    EXPECT_EQ(value, c.utc) << c.seconds;
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.ToUnixTimeSeconds(), c.seconds);
  }
  // Rounded down, also before 1970.
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).ToUnixTimeSeconds(), -1);
  // 1999 ms is still second 1, as the part below a second is dropped. At -1 ms rounding down gives
  // second -1 with 999 ms left over; truncating toward zero would give second 0.
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1999).ToUnixTimeSeconds(), 1);
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).Millisecond(), 999);
}

TEST(DateTime, ConvertsBetweenLocalAndUniversalTime) {
  // Has to be in place before the first conversion, since the expected readings hold only for this
  // zone's offsets and clock changes.
  ScopedTimeZone zone(kEasternTime);
  struct Case {
    DateTime utc;
    DateTime local;
    int offsetHours;
  };
  const Case cases[] = {
      {DateTime(2026, 12, 17, 20, 4, 5, 7, DateTimeKind::Utc), DateTime(2026, 12, 17, 15, 4, 5, 7), -5},
      {DateTime(2026, 7, 1, 16, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 7, 1, 12, 0, 0), -4},
      // The spring-forward hour: 1:59:59 EST is followed by 3:00:00 EDT.
      {DateTime(2026, 3, 8, 6, 59, 59, 0, DateTimeKind::Utc), DateTime(2026, 3, 8, 1, 59, 59), -5},
      {DateTime(2026, 3, 8, 7, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 3, 8, 3, 0, 0), -4},
      // Late evening locally is already the next day in universal time.
      {DateTime(2026, 12, 18, 3, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 12, 17, 22, 0, 0), -5},
  };
  for (const Case& c : cases) {
    const DateTime local = c.utc.ToLocalTime();
    EXPECT_EQ(local, c.local);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The table's local readings carry no kind, so they are marked as local first; marking leaves
    // the reading as it is.
    const DateTime back = DateTime::SpecifyKind(c.local, DateTimeKind::Local).ToUniversalTime();
    EXPECT_EQ(back, c.utc);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.LocalUtcOffset(), TimeSpan::FromHours(c.offsetHours));
    // Both values name the same instant, so their Unix times agree although their readings differ
    // by the offset.
    EXPECT_EQ(local.ToUnixTimeSeconds(), c.utc.ToUnixTimeSeconds());
  }
  // Unspecified readings: local time on the way to UTC, universal time on the way to local.
  const DateTime unspecified(2026, 12, 17, 15, 0, 0);
  // The same 15:00 moves five hours either way: on to 20:00 when taken as local, back to 10:00
  // when taken as universal.
  EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2026, 12, 17, 20, 0, 0));
  EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2026, 12, 17, 10, 0, 0));
  EXPECT_EQ(unspecified.ToUnixTimeSeconds(),
            DateTime(2026, 12, 17, 20, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeSeconds());
}

TEST(TimeSpan, BuildsFromUnitsAndSplitsIntoComponents) {
  // Halves round away from zero: 1234.5 ms becomes 1235, and -0.5 ms becomes -1.
  EXPECT_EQ(TimeSpan::FromSeconds(1.2345).TotalMilliseconds(), 1235);
  EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).TotalMilliseconds(), -1);
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
  EXPECT_EQ(TimeSpan::FromHours(2), TimeSpan::FromMinutes(120));
  EXPECT_EQ(TimeSpan::FromDays(0.5).TotalHours(), 12);
  // Minus 2 days, 3 hours, 4 minutes, 5 seconds and 6 ms, or -183845006 ms. Every component
  // carries the sign, so together they add up to the span again.
  const TimeSpan span = TimeSpan::FromMilliseconds(-(((2 * 24 + 3) * 60 + 4) * 60 + 5) * 1000 - 6);
  EXPECT_EQ(span.Days(), -2);
  EXPECT_EQ(span.Hours(), -3);
  EXPECT_EQ(span.Minutes(), -4);
  EXPECT_EQ(span.Seconds(), -5);
  EXPECT_EQ(span.Milliseconds(), -6);
  LogCapture capture;
  // NaN has no length to convert, so the result is a default span and the error is logged.
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "NaN"));
}

}  // namespace
}  // namespace eng
