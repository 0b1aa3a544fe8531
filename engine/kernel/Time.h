#pragma once
// Frame time as the game reads it. The frame loop writes it; nothing else does.
#include <cstdint>

namespace eng {

class Time {
 public:
  // Length of one fixed step in game time.
  static constexpr float kFixedDeltaTime = 0.02f;
  // A slow frame catches up at most this many fixed steps; the rest of the backlog is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Inside FixedUpdate this is the fixed step, as game code expects.
  static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static int64_t frameCount() { return frameCount_; }

 private:
  friend class Engine;
  static void BeginFrame(float unscaledDelta);
  static void Reset();

  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace eng
