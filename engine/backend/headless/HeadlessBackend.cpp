/*
 * Drives the engine frame by frame on a clock of its own. Step, RunUntil and Run differ only in
 * when they stop; each goes through RunFrame, which paces, delivers due timeline events, advances
 * audio and runs the engine. Play puts events on the same clock, and Deliver takes them off the
 * front of the sorted queue.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/PendingWork.h"

namespace eng {

// SetDelta keeps the old value when it refuses one, so delta_ starts at the default: an argument
// of -1 leaves frames of 1/60 s.
HeadlessBackend::HeadlessBackend(float delta) : delta_(kDefaultDelta) {
  SetDelta(delta);
  // No device: the mixer's clock moves by real frame time, so music positions follow the frames.
  audioAdvance_ = [](double seconds) { Mixer::Main().Advance(seconds); };
  now_ = [] { return std::chrono::steady_clock::now(); };
  sleepUntil_ = [](RealTime wake) { std::this_thread::sleep_until(wake); };
}

void HeadlessBackend::SetDelta(float delta) {
  if (!std::isfinite(delta) || delta < 0) {
    Log::Error("HeadlessBackend: frame delta " + std::to_string(delta) + " is not 0 or more");
    return;
  }
  delta_ = delta;
}

int HeadlessBackend::Step(int frames) {
  int ran = 0;
  while (ran < frames && !Application::quitRequested()) {
    RunFrame();
    ++ran;
  }
  return ran;
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& predicate, int frameLimit) {
  if (predicate()) return true;
  for (int i = 0; i < frameLimit && !Application::quitRequested(); ++i) {
    RunFrame();
    if (predicate()) return true;
  }
  return false;
}

int HeadlessBackend::Run(int frameLimit) {
  int ran = 0;
  while ((frameLimit < 0 || ran < frameLimit) && !Application::quitRequested()) {
    RunFrame();
    ++ran;
  }
  return ran;
}

void HeadlessBackend::Play(const InputTimeline& timeline) {
  for (const TimelineEvent& e : timeline.events()) {
    const double due = clock_ + e.time;
    // upper_bound places an event after those with the same due time, so equal times keep the
    // order played, even across timelines.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                               [](double t, const Pending& p) { return t < p.due; });
    pending_.insert(at, {due, e});
  }
}

void HeadlessBackend::SendFocus(bool focused) {
  Engine::SendApplicationFocus(focused);
}

void HeadlessBackend::SendPause(bool paused) {
  Engine::SendApplicationPause(paused);
}

void HeadlessBackend::RunFrame() {
  Pace();
  const double frameEnd = clock_ + delta_;
  Deliver(frameEnd);
  Input::BeginFrame();
  if (audioAdvance_) audioAdvance_(delta_);
  Engine::Frame(delta_);
  // Moves only after the engine's frame, so a Play called during that frame counts its times from
  // the frame's start.
  clock_ = frameEnd;
  ++framesRun_;
}

void HeadlessBackend::Pace() {
  if (!paced_ || !PendingWork::Any()) {
    pace_.reset();
    return;
  }
  const RealTime now = now_();
  // The first frame with work pending only sets the anchor. Later waits are measured from it, not
  // from the previous frame, so sleep errors don't add up: anchored at clock 2.0, the frame
  // starting at 2.05 waits until 50 ms after realStart.
  if (!pace_) {
    pace_ = PaceAnchor{now, clock_};
    return;
  }
  const std::chrono::duration<double> due(clock_ - pace_->clockStart);
  const auto wake = pace_->realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due);
  if (wake > now) sleepUntil_(wake);
}

void HeadlessBackend::Deliver(double frameEnd) {
  // Due before the end of this frame's span; at the span's start even when the delta is 0.
  size_t n = 0;
  // With delta 0.5 and the clock at 0, an event at 0.5 fails both tests and waits for the next
  // frame, where it lies at the span's start.
  while (n < pending_.size() &&
         (pending_[n].due < frameEnd - kBoundarySlack || pending_[n].due <= clock_ + kBoundarySlack))
    ++n;
  // Taken out of the queue before delivery, so a focus or pause handler that calls Play or
  // ClearTimeline cannot disturb this loop.
  std::vector<Pending> due(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
  for (const Pending& p : due) {
    switch (p.event.kind) {
      case TimelineEvent::Kind::Input:
        Input::PushEvent(p.event.input);
        break;
      case TimelineEvent::Kind::Focus:
        SendFocus(p.event.flag);
        break;
      case TimelineEvent::Kind::Pause:
        SendPause(p.event.flag);
        break;
    }
  }
}

}  // namespace eng
