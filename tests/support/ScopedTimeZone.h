#pragma once
// Puts the process in a given time zone for the life of the object, then restores the previous
// one. POSIX rule strings ("EST5EDT,M3.2.0,M11.1.0") need no zone database on the machine.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quor::test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// US Eastern: UTC-5, daylight saving UTC-4 from the second Sunday of March to the first of November.
inline constexpr const char* kEasternTime = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace quor::test
