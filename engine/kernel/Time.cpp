/*
 * Advances the scaled and unscaled clocks from one delta per frame, clamped at zero, and puts them
 * back to their starting values.
 */
#include "engine/kernel/Time.h"

namespace eng {

void Time::BeginFrame(float unscaledDelta) {
  unscaledDeltaTime_ = unscaledDelta < 0 ? 0 : unscaledDelta;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  time_ = unscaledTime_ = 0;
  frameCount_ = 0;
}

}  // namespace eng
