#pragma once
// The clock of one tween or sequence: delay, loops, play state and callbacks. A subclass says how
// long one cycle lasts and puts its targets at a point of a cycle.
//
// Positions are in seconds of the tween's own time base, loops included and delay excluded.
// Callbacks may kill, restart or complete any tween, this one included, and may make new ones:
// every jump counts itself, and a jump whose callback started another stops where it is.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace eng::detail {

// What a jump reports: a frame step fires every callback; Complete fires update and completion
// callbacks; a rewind fires none.
enum class GotoMode { Step, Complete, Rewind };

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // ---- settings ----
  Ease ease = kDefaultEase;
  float overshoot = kEaseOvershoot;
  float period = 0;
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool autoKill = true;
  bool unscaled = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state ----
  bool active = true;      // false once killed
  bool playing = true;     // not paused (the owning sequence plays a nested tween)
  bool sequenced = false;  // nested in a sequence, which drives it
  bool complete = false;
  float full = 0;        // position, loops included
  bool started = false;  // has been moved at least once: its timing is fixed from then on

  // Length of one cycle.
  virtual float CycleDuration() const = 0;
  // True while every object it animates still exists.
  virtual bool TargetsAlive() const = 0;
  virtual const TweenTarget& target() const = 0;

  // Every cycle together; infinity for endless loops.
  float FullDuration() const;
  int CompletedLoops() const;
  // Position inside the current cycle.
  float CyclePosition() const;
  float DelayElapsed() const { return delayElapsed_; }

  // One frame of the top-level clock: dt seconds of the tween's time base.
  void Step(float dt);
  // Moves to a position (loops included, delay excluded) and puts the targets there. Answers false
  // when a target has gone; the caller then kills it quietly.
  bool Goto(float position, GotoMode mode);
  void Restart(bool includeDelay);
  void Complete();
  // Marks it dead; fires OnKill unless quiet (a vanished target, a reset).
  void Kill(bool quiet);

 protected:
  // Puts the targets at time (inside cycle `cycle`, already mirrored for yoyo cycles).
  virtual bool Apply(float time, int cycle, GotoMode mode) = 0;
  // The clock runs from cycle `finished` into the next one inside one jump.
  virtual bool CrossCycle(int /*finished*/, GotoMode /*mode*/) { return true; }
  virtual void OnKilled() {}

  // Runs a callback; answers false when it moved or killed this tween, so the caller stops.
  bool Fire(const std::function<void()>& callback, uint32_t jump);
  bool Interrupted(uint32_t jump) const { return jumps_ != jump || !active; }
  uint32_t jumps() const { return jumps_; }
  // The cycle-local time of a position (mirrored on odd yoyo cycles).
  float LocalTime(float position, int cycle) const;

 private:
  uint32_t jumps_ = 0;
  float delayElapsed_ = 0;
  bool delayDone_ = false;
  bool startFired_ = false;
};

}  // namespace eng::detail
