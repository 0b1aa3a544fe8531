#pragma once
// The one source of the current date and time. Game code asks it instead of the system, so
// that tests can fix the time, move it forward, and cross midnight on purpose.
#include "engine/kernel/DateTime.h"

namespace eng {

class WallClock {
 public:
  // Local time (Local kind) and universal time (Utc kind) of the same instant.
  static DateTime Now();
  static DateTime UtcNow();

  // From now on the clock stands at this instant until moved or reset. A Utc value is taken as
  // universal time, any other as local time.
  static void SetForTest(const DateTime& now);
  // Moves a clock set by SetForTest; on the system clock this is an error and does nothing.
  static void Advance(TimeSpan span);
  static void ResetToSystem();
  static bool IsSetForTest();
};

}  // namespace eng
