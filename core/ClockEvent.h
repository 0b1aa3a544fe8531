#pragma once
#include <functional>

enum class ClockEventType { None = 0, AttackMusic = 1 };

// One timer of GameClock.
class ClockEvent {
 public:
  std::function<void()> eventCallback;  // a timer without one never counts and is dropped
  float duration = 0;                   // seconds, the period
  float lastDuration = 0;               // seconds left
  int loopCount = 1;                    // firings left; below 0 for ever
  bool unscaleTime = false;             // real frame time instead of game time
  ClockEventType mEventType = ClockEventType::None;
};
