/*
 * Runs the clock of a tween: delay, cycles, callbacks and the end of its life. Step uses up the
 * delay and passes the remaining time to Goto, which Restart and Complete also use for their
 * jumps. Goto works out the cycle, has the subclass move the targets through CrossCycle and Apply,
 * then fires the callbacks. Each Goto takes a new number from jumps_, and a jump that finds the
 * number changed or the tween killed stops without touching the state again.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/kernel/Log.h"

namespace eng::detail {
namespace {

// Exceptions end here, so a throwing callback is logged and the jump carries on as if it had
// returned normally.
void Call(const std::function<void()>& callback) {
  if (!callback) return;
  std::function<void()> copy = callback;  // the callback may replace itself
  try {
    copy();
  } catch (const std::exception& e) {
    Log::Error(std::string("tween callback threw: ") + e.what());
  } catch (...) {
    Log::Error("tween callback threw an exception of unknown type");
  }
}

}  // namespace

float TweenNode::FullDuration() const {
  const float d = CycleDuration();
  // Tested before the loops, so an endless tween with an empty cycle lasts 0 and not infinity, in
  // line with Goto, which completes it at once.
  if (d <= 0) return 0;
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return d * static_cast<float>(loops);
}

int TweenNode::CompletedLoops() const {
  if (complete) return loops < 0 ? 1 : loops;
  const float d = CycleDuration();
  return d > 0 ? static_cast<int>(std::floor(full / d)) : 0;
}

float TweenNode::CyclePosition() const {
  const float d = CycleDuration();
  // The subtraction would give 0 at the end: three cycles of 2 seconds leave 6 - 3 * 2. The end of
  // the last cycle is reported instead.
  if (complete) return d;
  return full - static_cast<float>(CompletedLoops()) * d;
}

float TweenNode::LocalTime(float position, int cycle) const {
  // With a cycle of 2 seconds, position 0.5 maps to 1.5 in cycle 1 and stays 0.5 in cycle 0.
  if (loopType == LoopType::Yoyo && cycle % 2 == 1) return CycleDuration() - position;
  return position;
}

bool TweenNode::Fire(const std::function<void()>& callback, uint32_t jump) {
  Call(callback);
  return !Interrupted(jump);
}

void TweenNode::Step(float dt) {
  if (!active || !playing || complete) return;
  if (!TargetsAlive()) {
    Kill(true);
    return;
  }
  if (!delayDone_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay) return;
    // Time beyond the delay goes into the first move: with delay 0.5, 0.25 already waited and a dt
    // of 0.375, the tween moves by 0.125.
    dt = delayElapsed_ - delay;
    delayElapsed_ = delay;
    delayDone_ = true;
  }
  if (!Goto(full + dt, GotoMode::Step)) Kill(true);
}

bool TweenNode::Goto(float position, GotoMode mode) {
  const uint32_t jump = ++jumps_;
  started = true;
  const float d = CycleDuration();
  const bool wasComplete = complete;
  // Read before full and complete change below, as the count depends on both.
  const int fromLoops = CompletedLoops();

  // 1. Where the position falls: which cycle, and whether that is the end.
  bool done = false;
  int toLoops = 0;
  if (d <= 0) {  // nothing to wait for: done at the first move, also when endless
    position = 0;
    done = mode != GotoMode::Rewind;
    toLoops = done ? std::max(loops, 1) : 0;
  } else {
    position = std::max(position, 0.0f);
    done = loops >= 0 && position >= d * static_cast<float>(loops);
    if (done) position = d * static_cast<float>(loops);
    toLoops = done ? loops : static_cast<int>(std::floor(position / d));
  }

  // 2. OnStart, once, when the clock first runs.
  if (mode == GotoMode::Step && !startFired_) {
    startFired_ = true;
    if (!Fire(onStart, jump)) return true;
  }

  // 3. Finish every cycle passed on the way.
  if (mode != GotoMode::Rewind) {
    // The last cycle is not crossed, because Apply puts the targets at its end. With cycles of 2
    // seconds and enough loops, a jump from 0 to 5 crosses cycles 0 and 1, then applies 1 second
    // of cycle 2. A move backwards crosses none.
    const int crossings = done ? toLoops - 1 : toLoops;
    for (int c = fromLoops; c < crossings; ++c) {
      if (!CrossCycle(c, mode)) return false;
      if (Interrupted(jump)) return true;
    }
  }

  // 4. Put the targets at the new point.
  full = position;
  complete = done;
  const int cycle = done ? toLoops - 1 : toLoops;
  const float inCycle = done ? d : position - static_cast<float>(toLoops) * d;
  if (!Apply(LocalTime(std::max(inCycle, 0.0f), cycle), cycle, mode)) return false;
  if (Interrupted(jump)) return true;

  // 5. Callbacks, then the automatic kill of a finished tween.
  if (mode != GotoMode::Rewind && !Fire(onUpdate, jump)) return true;
  if (mode == GotoMode::Step)
    for (int i = fromLoops; i < toLoops; ++i)
      if (!Fire(onStepComplete, jump)) return true;
  if (done && !wasComplete && mode != GotoMode::Rewind && !Fire(onComplete, jump)) return true;
  // A nested tween stays alive after completing, since its sequence may have to rewind or replay
  // it.
  if (complete && autoKill && !sequenced) Kill(false);
  return true;
}

void TweenNode::Restart(bool includeDelay) {
  if (!active) return;
  if (!TargetsAlive() || !Goto(0, GotoMode::Rewind)) {
    Kill(true);
    return;
  }
  // Set after the rewind has succeeded. Without the delay, the elapsed time is filled up to the
  // full delay, so that both fields agree that the wait is over.
  delayDone_ = !includeDelay;
  delayElapsed_ = includeDelay ? 0 : delay;
  playing = true;
}

void TweenNode::Complete() {
  if (!active || complete || loops < 0) return;  // an endless tween has no end to jump to
  if (!TargetsAlive()) {
    Kill(true);
    return;
  }
  delayDone_ = true;
  delayElapsed_ = delay;
  if (!Goto(FullDuration(), GotoMode::Complete)) Kill(true);
}

void TweenNode::Kill(bool quiet) {
  if (!active) return;
  // The flags are cleared before any callback runs, so a Kill from inside onKill returns at once
  // and a jump in progress sees itself interrupted.
  active = false;
  playing = false;
  OnKilled();
  if (!quiet) Call(onKill);
}

}  // namespace eng::detail
