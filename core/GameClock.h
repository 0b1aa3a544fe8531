#pragma once
// Delayed and repeating callbacks counted down in frame time, ticked once per frame by the
// boot object. Timers made during a frame start counting in the next one.
#include <deque>
#include <memory>
#include <vector>

#include "core/ClockEvent.h"
#include "core/Singleton.h"

class GameClock : public Singleton<GameClock> {
 public:
  using ClockEventPtr = std::shared_ptr<ClockEvent>;

  // Answers null for an AttackMusic timer whose exact duration is already queued.
  ClockEventPtr CreateClock(float duration, int loopCount, std::function<void()> callBack, bool unscale = false,
                            ClockEventType type = ClockEventType::None);
  // Marks a timer; a queued one is dropped from the queue at once, so it never fires.
  void RemoveClock(const ClockEventPtr& ev);
  // Live and not marked for removal.
  bool IsContain(const ClockEventPtr& ev) const;
  // From inside a timer callback this waits for the end of the tick.
  void ClearAllClock();
  void Update() override;

 private:
  void ClearNow();
  bool IsMarked(const ClockEventPtr& ev) const;

  std::vector<ClockEventPtr> eventList;
  std::deque<ClockEventPtr> addEventList;
  std::vector<ClockEventPtr> removeEventList;
  bool ticking_ = false;
  bool clearAfterTick_ = false;
};
