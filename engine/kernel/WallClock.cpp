/*
 * Answers with the system time in whole milliseconds, or with a held instant once a test has set
 * one. The held value is kept as universal time behind a mutex, and Now derives local time from
 * UtcNow, so both readings follow the same source.
 */
#include "engine/kernel/WallClock.h"

#include <chrono>
#include <mutex>
#include <optional>

#include "engine/kernel/Log.h"

namespace eng {
namespace {
// Worker threads (downloads, analytics) read the clock too.
std::mutex g_mutex;
// The fixed instant as universal time, while a test holds the clock.
std::optional<DateTime> g_fixedUtc;

DateTime SystemUtcNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixTimeMilliseconds(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}
}  // namespace

DateTime WallClock::UtcNow() {
  {
    // The lock covers the copy as well as the test, since another thread could reset the value
    // between the two.
    std::lock_guard lock(g_mutex);
    if (g_fixedUtc) return *g_fixedUtc;
  }
  return SystemUtcNow();
}

DateTime WallClock::Now() {
  return UtcNow().ToLocalTime();
}

void WallClock::SetForTest(const DateTime& now) {
  // Converted once here, so that Advance adds its span to universal time.
  const DateTime utc = now.Kind() == DateTimeKind::Utc
                           ? now
                           : DateTime::SpecifyKind(now, DateTimeKind::Local).ToUniversalTime();
  std::lock_guard lock(g_mutex);
  g_fixedUtc = utc;
}

void WallClock::Advance(TimeSpan span) {
  std::lock_guard lock(g_mutex);
  if (!g_fixedUtc) {
    Log::Error("WallClock::Advance needs a clock set by SetForTest; the system clock cannot be moved");
    return;
  }
  g_fixedUtc = *g_fixedUtc + span;
}

void WallClock::ResetToSystem() {
  std::lock_guard lock(g_mutex);
  g_fixedUtc.reset();
}

bool WallClock::IsSetForTest() {
  std::lock_guard lock(g_mutex);
  return g_fixedUtc.has_value();
}

}  // namespace eng
