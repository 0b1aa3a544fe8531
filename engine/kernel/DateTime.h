#pragma once
// Calendar date-times and the spans between them, to the millisecond, on the proleptic
// Gregorian calendar from 0001-01-01 to 9999-12-31. Local time is the system's time zone.
// Results that would leave that range are clamped to it and logged.
#include <compare>
#include <cstdint>

namespace eng {

class TimeSpan {
 public:
  static constexpr int64_t kMillisecondsPerSecond = 1000;
  static constexpr int64_t kMillisecondsPerMinute = 60 * kMillisecondsPerSecond;
  static constexpr int64_t kMillisecondsPerHour = 60 * kMillisecondsPerMinute;
  static constexpr int64_t kMillisecondsPerDay = 24 * kMillisecondsPerHour;

  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromMilliseconds(int64_t milliseconds) { return TimeSpan(milliseconds); }
  // Fractions are rounded to the nearest millisecond; NaN gives zero.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  // Components of the span (all negative for a negative span): d.hh:mm:ss.fff
  constexpr int Days() const { return static_cast<int>(ms_ / kMillisecondsPerDay); }
  constexpr int Hours() const { return static_cast<int>(ms_ / kMillisecondsPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ms_ / kMillisecondsPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ms_ / kMillisecondsPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ms_ % kMillisecondsPerSecond); }

  constexpr int64_t TotalMilliseconds() const { return ms_; }
  constexpr double TotalSeconds() const { return static_cast<double>(ms_) / kMillisecondsPerSecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ms_) / kMillisecondsPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ms_) / kMillisecondsPerHour; }
  constexpr double TotalDays() const { return static_cast<double>(ms_) / kMillisecondsPerDay; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ms_); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ms_ + other.ms_); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ms_ - other.ms_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(int64_t milliseconds) : ms_(milliseconds) {}
  int64_t ms_ = 0;
};

// Unspecified is read as local time by ToUniversalTime and the Unix conversions, and as
// universal time by ToLocalTime, so that converting such a value once gives what callers expect.
enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int kMinYear = 1;
  static constexpr int kMaxYear = 9999;

  // 0001-01-01 00:00:00.000, unspecified kind.
  constexpr DateTime() = default;
  // Components out of range (month 13, 30 February, hour 24...) log an error and give MinValue.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();
  static bool IsLeapYear(int year);
  // 0 for a month or year out of range.
  static int DaysInMonth(int year, int month);
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);

  // The raw instant, for storage: milliseconds since 0001-01-01 00:00:00 of the value's own clock.
  int64_t MillisecondsSinceYearOne() const { return ms_; }
  static DateTime FromMillisecondsSinceYearOne(int64_t milliseconds, DateTimeKind kind);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  eng::DayOfWeek DayOfWeek() const;
  // 1 to 366.
  int DayOfYear() const;
  // The same day at midnight, same kind.
  DateTime Date() const;
  TimeSpan TimeOfDay() const;
  DateTimeKind Kind() const { return kind_; }
  static DateTime SpecifyKind(const DateTime& value, DateTimeKind kind);

  DateTime Add(TimeSpan span) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // The day is clamped to the target month: 31 January plus one month is 28 or 29 February.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan::FromMilliseconds(ms_ - other.ms_); }
  // Comparisons look at the clock reading only, not at the kind.
  bool operator==(const DateTime& other) const { return ms_ == other.ms_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ms_ <=> other.ms_; }

  // A Utc value is returned as it is by ToUniversalTime, a Local one by ToLocalTime.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Offset of local time from universal time at this local (or unspecified) reading.
  TimeSpan LocalUtcOffset() const;

  static DateTime FromUnixTimeSeconds(int64_t seconds);            // Utc kind
  static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);  // Utc kind
  int64_t ToUnixTimeSeconds() const;                               // rounded down
  int64_t ToUnixTimeMilliseconds() const;

 private:
  DateTime(int64_t milliseconds, DateTimeKind kind) : ms_(milliseconds), kind_(kind) {}
  static DateTime Clamped(long double milliseconds, DateTimeKind kind);

  int64_t ms_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace eng
