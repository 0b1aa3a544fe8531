#pragma once
// Haptics of a run through the host activity: a vibration of a given length, only while the
// player's setting is on and once the configured interval has passed since the previous one.
// The throttle counts on a monotonic clock, so a wall clock set backwards never silences it.
#include <functional>
#include <optional>
#include <vector>

class Vibration {
 public:
  // Takes the host's vibrator once per process; every vibration also takes it when needed.
  static void Init();
  static bool inited() { return inited_; }
  // The game's vibration (45 ms on a tile hit).
  static void Vibrate(long milliseconds);
  // Offered, unused by the game: the host's default length, and the pattern and cancel forms
  // that act only while the enabled predicate answers true.
  static void Vibrate();
  static void Vibrate(const std::vector<long>& pattern, int repeat);
  static void Cancel();
  static inline std::function<bool()> enabled;

  // Seconds on a monotonic clock; tests install their own. Null restores the steady clock.
  static void SetClockForTest(std::function<double()> clock);
  // Forgets the last vibration and the vibrator (tests).
  static void ResetForTest();

 private:
  static double Now();
  static inline bool inited_ = false;
  static inline std::optional<double> lastTime_;
};
