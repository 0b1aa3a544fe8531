#pragma once
// Runs the engine without a window or sound device, deterministically: every frame lasts the
// same set delta, input comes from timelines and the audio clock is advanced by that delta.
//
// A frame of the backend: timeline events due in it (input queued, focus and pause sent) ->
// Input::BeginFrame -> audio advance -> Engine::Frame.
//
// Timing of timelines: frame n after Play spans [(n-1) * delta, n * delta) from the Play call,
// and an event at time t is seen by the frame whose span holds t (inside it Time's clocks read
// the span's end, the first clock value past t). So an event at 0 is seen by the next frame and
// one at exactly one delta by the frame after. Times within a microsecond of a frame boundary
// count as on it.
//
// Frames run as fast as they can, except while outside work (a network transfer, see
// PendingWork) is pending: then each frame lasts its delta in real time, so a server's answer
// arrives after as much game time as it took in real time.
#include <chrono>
#include <cstdint>
#include <optional>
#include <functional>
#include <vector>

#include "engine/backend/headless/InputTimeline.h"

namespace eng {

class HeadlessBackend {
 public:
  static constexpr float kDefaultDelta = 1.0f / 60;

  explicit HeadlessBackend(float delta = kDefaultDelta);

  float delta() const { return delta_; }
  // Seconds of real time per frame from the next frame on; 0 freezes every clock.
  void SetDelta(float delta);
  // Seconds of real time this backend has run, and its frames.
  double clock() const { return clock_; }
  int64_t framesRun() const { return framesRun_; }

  // Runs that many frames, fewer when the game asks to quit; answers how many ran.
  int Step(int frames = 1);
  // Runs frames until the predicate holds (checked before the first frame and after each), the
  // game quits, or frameLimit frames have run. Answers whether the predicate held.
  bool RunUntil(const std::function<bool()>& predicate, int frameLimit);
  // The main loop: runs until the game quits, or frameLimit frames when frameLimit is 0 or more.
  int Run(int frameLimit = -1);

  // Starts playing the timeline now; several may play at once.
  void Play(const InputTimeline& timeline);
  void ClearTimeline() { pending_.clear(); }
  // Timeline events not yet delivered.
  size_t pendingEvents() const { return pending_.size(); }

  // Between frames, at once.
  void SendFocus(bool focused);
  void SendPause(bool paused);

  // Called every frame with the frame's unscaled delta before Engine::Frame; by default it
  // advances the main audio mixer.
  void SetAudioAdvance(std::function<void(double)> advance) { audioAdvance_ = std::move(advance); }

  // Pacing by outside work, on unless a test turns it off to run game time ahead of the network
  // on purpose (stall and hold limits in fast tests).
  void SetPaced(bool paced) {
    paced_ = paced;
    pace_.reset();
  }
  bool paced() const { return paced_; }
  // The real clock that pacing reads and waits on; the steady clock unless a test replaces it.
  using RealTime = std::chrono::steady_clock::time_point;
  void SetRealClock(std::function<RealTime()> now, std::function<void(RealTime)> sleepUntil) {
    now_ = std::move(now);
    sleepUntil_ = std::move(sleepUntil);
  }

 private:
  struct Pending {
    double due;  // on this backend's clock
    TimelineEvent event;
  };
  static constexpr double kBoundarySlack = 1e-6;

  void RunFrame();
  void Deliver(double frameEnd);
  // While outside work is pending, waits until the real time since pacing began catches up with
  // the frames run since then; with nothing pending frames run at once.
  void Pace();

  float delta_;
  double clock_ = 0;
  int64_t framesRun_ = 0;
  std::vector<Pending> pending_;  // sorted by due; equal times in the order played
  std::function<void(double)> audioAdvance_;
  bool paced_ = true;
  std::function<RealTime()> now_;
  std::function<void(RealTime)> sleepUntil_;
  struct PaceAnchor {
    RealTime realStart;
    double clockStart;
  };
  std::optional<PaceAnchor> pace_;
};

}  // namespace eng
