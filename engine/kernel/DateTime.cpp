/*
 * Implements a calendar date-time held as one count of milliseconds since 0001-01-01 plus a kind
 * tag, along with the floating-point factories of its duration type. Calendar fields are checked
 * and folded into that count on the way in, then derived again by division or by the chrono
 * calendar on the way out. Arithmetic mostly funnels through Clamped, which keeps the count
 * between 0 and kMaxMs and logs when it has to step in. Time zone conversions go through the C
 * library and shift between this epoch and the Unix one. Bad input is logged and replaced by a
 * fallback value instead of throwing.
 */
#include "engine/kernel/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr int64_t kMsPerDay = TimeSpan::kMillisecondsPerDay;
constexpr int64_t kMsPerSecond = TimeSpan::kMillisecondsPerSecond;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719162;
constexpr int64_t kMsToUnixEpoch = kDaysToUnixEpoch * kMsPerDay;
// 9999-12-31 23:59:59.999 counted from 0001-01-01.
constexpr int64_t kMaxMs = 3652059 * kMsPerDay - 1;

// Rounds toward negative infinity, where plain division truncates toward zero. FloorDiv(-1, 1000)
// is 0 - 1 = -1, so a moment 1 ms before the Unix epoch falls in second -1 and leaves a remainder
// of 999.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Performs no range check of its own, so callers must pass a real calendar date. The chrono day
// count starts at 1970, and adding the offset makes 0001-01-01 day 0.
int64_t DaysFromCivil(int y, int m, int d) {
  const sys_days days{
      year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}};
  return days.time_since_epoch().count() + kDaysToUnixEpoch;
}

year_month_day CivilFromDays(int64_t daysSinceYearOne) {
  return year_month_day{sys_days{std::chrono::days{daysSinceYearOne - kDaysToUnixEpoch}}};
}

int64_t MsFromFields(int y, int mo, int d, int h, int mi, int s, int ms) {
  return DaysFromCivil(y, mo, d) * kMsPerDay + h * TimeSpan::kMillisecondsPerHour +
         mi * TimeSpan::kMillisecondsPerMinute + s * kMsPerSecond + ms;
}

int64_t RoundToMs(double value) {
  return static_cast<int64_t>(std::llround(value));
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  if (std::isnan(seconds)) {
    Log::Error("TimeSpan from NaN seconds; using zero");
    return TimeSpan();
  }
  // Beyond +-2^62 ms no date arithmetic can use the span anyway.
  constexpr double kLimit = 4.6e18;
  double ms = seconds * kMillisecondsPerSecond;
  // Limiting happens before rounding because llround has no defined result for values that do not
  // fit its return type. Infinities end up at the limits too.
  if (ms > kLimit) ms = kLimit;
  if (ms < -kLimit) ms = -kLimit;
  return TimeSpan(RoundToMs(ms));
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromSeconds(minutes * 60);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return FromSeconds(hours * 3600);
}
TimeSpan TimeSpan::FromDays(double days) {
  return FromSeconds(days * 86400);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // On bad fields the constructor returns early, leaving ms_ at its initial value while kind_
  // already holds the requested kind.
  if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
    Log::Error("DateTime out of range: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
               std::to_string(second) + "." + std::to_string(millisecond));
    return;
  }
  ms_ = MsFromFields(year, month, day, hour, minute, second, millisecond);
}

DateTime DateTime::MaxValue() {
  return DateTime(kMaxMs, DateTimeKind::Unspecified);
}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A result of 0 marks an invalid year or month. IsValid relies on it, and the test also guards
  // the table index below.
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const int days = DaysInMonth(year, month);
  return days > 0 && day >= 1 && day <= days && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime DateTime::FromMillisecondsSinceYearOne(int64_t milliseconds, DateTimeKind kind) {
  return Clamped(static_cast<long double>(milliseconds), kind);
}

// Takes long double so that sums too large for int64_t can still be compared before the cast.
// Values below zero and NaN become 0, and values above the range become kMaxMs. The whole valid
// range is below 2^53, so in-range whole milliseconds stay exact even where long double is no
// wider than double.
DateTime DateTime::Clamped(long double milliseconds, DateTimeKind kind) {
  if (milliseconds < 0 || milliseconds > kMaxMs || std::isnan(milliseconds)) {
    Log::Error("DateTime arithmetic left the years 1 to 9999; clamped");
    return DateTime(milliseconds > 0 ? kMaxMs : 0, kind);
  }
  return DateTime(static_cast<int64_t>(milliseconds), kind);
}

int DateTime::Year() const {
  return static_cast<int>(CivilFromDays(ms_ / kMsPerDay).year());
}
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CivilFromDays(ms_ / kMsPerDay).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CivilFromDays(ms_ / kMsPerDay).day()));
}
int DateTime::Hour() const {
  return static_cast<int>(ms_ % kMsPerDay / TimeSpan::kMillisecondsPerHour);
}
int DateTime::Minute() const {
  // The remainder drops whole hours before the division counts minutes: 01:02:03.004 is 3723004
  // ms, which leaves 123004 and gives 2.
  return static_cast<int>(ms_ % TimeSpan::kMillisecondsPerHour / TimeSpan::kMillisecondsPerMinute);
}
int DateTime::Second() const {
  return static_cast<int>(ms_ % TimeSpan::kMillisecondsPerMinute / kMsPerSecond);
}
int DateTime::Millisecond() const {
  return static_cast<int>(ms_ % kMsPerSecond);
}

eng::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<eng::DayOfWeek>((ms_ / kMsPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  // Subtracts the day number of January 1 of the same year, so January 1 itself yields 1.
  return static_cast<int>(ms_ / kMsPerDay - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::Date() const {
  return DateTime(ms_ - ms_ % kMsPerDay, kind_);
}

TimeSpan DateTime::TimeOfDay() const {
  return TimeSpan::FromMilliseconds(ms_ % kMsPerDay);
}

// Changes only the label; the clock reading is not shifted as it is in ToLocalTime and
// ToUniversalTime.
DateTime DateTime::SpecifyKind(const DateTime& value, DateTimeKind kind) {
  return DateTime(value.ms_, kind);
}

DateTime DateTime::Add(TimeSpan span) const {
  return Clamped(static_cast<long double>(ms_) + static_cast<long double>(span.TotalMilliseconds()), kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  if (std::isnan(milliseconds)) {
    Log::Error("DateTime plus NaN; unchanged");
    return *this;
  }
  return Clamped(static_cast<long double>(ms_) + std::round(static_cast<long double>(milliseconds)), kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddMilliseconds(seconds * kMsPerSecond);
}
DateTime DateTime::AddMinutes(double minutes) const {
  return AddMilliseconds(minutes * TimeSpan::kMillisecondsPerMinute);
}
DateTime DateTime::AddHours(double hours) const {
  return AddMilliseconds(hours * TimeSpan::kMillisecondsPerHour);
}
DateTime DateTime::AddDays(double days) const {
  return AddMilliseconds(days * kMsPerDay);
}

// Counts months from year 0 so that year carries work in both directions, and keeps the time of
// day. A day missing from the target month is pulled back to its last day: 2023-01-31 plus 1 gives
// total 24277, year 2023, month 2, day 28.
DateTime DateTime::AddMonths(int months) const {
  const int64_t total = int64_t{Year()} * 12 + (Month() - 1) + months;
  const int64_t y = FloorDiv(total, 12);
  // Passes a value just outside the range so that Clamped logs and picks the matching end.
  if (y < kMinYear || y > kMaxYear) return Clamped(y < kMinYear ? -1.0L : kMaxMs + 1.0L, kind_);
  const int m = static_cast<int>(total - y * 12) + 1;
  const int d = std::min(Day(), DaysInMonth(static_cast<int>(y), m));
  return DateTime(DaysFromCivil(static_cast<int>(y), m, d) * kMsPerDay + ms_ % kMsPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // Bounding years first keeps the multiplication by 12 within int. February 29 moved to a common
  // year becomes February 28 through AddMonths.
  if (years > kMaxYear || years < -kMaxYear) return Clamped(years < 0 ? -1.0L : kMaxMs + 1.0L, kind_);
  return AddMonths(years * 12);
}

// Anything not marked Utc, including Unspecified, is read as local time.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  const int64_t day = ms_ / kMsPerDay;
  const year_month_day ymd = CivilFromDays(day);
  std::tm tm{};
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = Hour();
  tm.tm_min = Minute();
  tm.tm_sec = Second();
  // A negative value lets mktime decide whether daylight saving time applies at that moment.
  tm.tm_isdst = -1;
  // mktime sets the weekday only when it succeeds; -1 is its only error answer otherwise.
  tm.tm_wday = -1;
  const std::time_t seconds = std::mktime(&tm);
  if (tm.tm_wday == -1) {
    Log::Error("local time could not be converted to universal time; taken as universal");
    return DateTime(ms_, DateTimeKind::Utc);
  }
  // The tm structure holds whole seconds only, so the milliseconds are added back here.
  return Clamped(static_cast<long double>(seconds) * kMsPerSecond + kMsToUnixEpoch + Millisecond(),
                 DateTimeKind::Utc);
}

// Anything not marked Local, including Unspecified, is read as universal time, the opposite of
// ToUniversalTime.
DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  const int64_t unixMs = ms_ - kMsToUnixEpoch;
  // Flooring keeps the millisecond part computed below within 0 to 999 for moments before 1970.
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixMs, kMsPerSecond));
  std::tm tm{};
  if (!localtime_r(&seconds, &tm)) {
    Log::Error("universal time could not be converted to local time; taken as local");
    return DateTime(ms_, DateTimeKind::Local);
  }
  const int year = tm.tm_year + 1900;
  if (year < kMinYear || year > kMaxYear)
    return Clamped(year < kMinYear ? -1.0L : kMaxMs + 1.0L, DateTimeKind::Local);
  // A tm may report second 60 for a leap second, which is held at 59 to stay within the minute.
  return DateTime(
      MsFromFields(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59),
                   static_cast<int>(unixMs - FloorDiv(unixMs, kMsPerSecond) * kMsPerSecond)),
      DateTimeKind::Local);
}

// Local reading minus universal reading, so zones ahead of universal time give a positive span. If
// the conversion fails, the reading is unchanged and the offset comes out as zero.
TimeSpan DateTime::LocalUtcOffset() const {
  if (kind_ == DateTimeKind::Utc) return ToLocalTime() - *this;
  return *this - ToUniversalTime();
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
  return Clamped(static_cast<long double>(seconds) * kMsPerSecond + kMsToUnixEpoch, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
  return Clamped(static_cast<long double>(milliseconds) + kMsToUnixEpoch, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const {
  // Floors so that times before 1970 round to the earlier second: -1500 ms gives -2.
  return FloorDiv(ToUnixTimeMilliseconds(), kMsPerSecond);
}

// Converts to universal time first, so an Unspecified value is treated as local here too.
int64_t DateTime::ToUnixTimeMilliseconds() const {
  return ToUniversalTime().ms_ - kMsToUnixEpoch;
}

}  // namespace eng
