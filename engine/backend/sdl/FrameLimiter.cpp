/*
 * Spaces frame starts by advancing a schedule kept between calls.
 */
#include "engine/backend/sdl/FrameLimiter.h"

#include <algorithm>

namespace eng {

double FrameLimiter::WaitAfterFrame(double now, int targetFrameRate) {
  if (targetFrameRate < 1) {
    started_ = false;
    return 0;
  }
  const double period = 1.0 / targetFrameRate;
  if (!started_) {
    nextStart_ = now;
    started_ = true;
  }
  nextStart_ += period;
  // At 50 per second, being over 20 ms late restarts from now.
  if (now - nextStart_ > period) nextStart_ = now;
  return std::max(0.0, nextStart_ - now);
}

}  // namespace eng
