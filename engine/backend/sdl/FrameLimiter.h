#pragma once
// Paces a main loop to a target frame rate: frames start a period apart, and a loop that falls
// more than a frame behind starts afresh instead of rushing frames to catch up.
namespace eng {

class FrameLimiter {
 public:
  // Called when a frame has ended, at `now` (seconds on any steady clock): how long to wait before
  // starting the next one. 0 for a target below 1 (as fast as possible).
  double WaitAfterFrame(double now, int targetFrameRate);

 private:
  bool started_ = false;
  double nextStart_ = 0;
};

}  // namespace eng
