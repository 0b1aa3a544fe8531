/*
 * Plays a parsed script against the running engine. The constructor cuts the touches at the waits
 * and starts the first segment; a hook in the Draw phase then runs the commands that fall due, and
 * each wait that succeeds starts the next segment and shifts the later commands. Touches go to the
 * sink when there is one, otherwise into a queue that DeliverInput empties as they fall due. A
 * missing target sets the exit code and quits the application.
 */
#include "app/quor/ScriptPlayer.h"

#include <algorithm>

#include "app/quor/ScriptTarget.h"
#include "engine/device/Gallery.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"

namespace quor {
namespace {

// Times this close to a frame boundary count as on it (float deltas add up unevenly).
constexpr double kBoundarySlack = 1e-6;
// A press is one finger; the mouse is finger 0 too, so a script never mixes the two up.
constexpr int kPressFinger = 0;

// Splits the touches at the waits: touches at a wait's very time go before it.
std::vector<eng::InputTimeline> Segments(const AppScript& script) {
  std::vector<double> waits;
  for (const ScriptCommand& c : script.commands)
    if (c.kind == ScriptCommand::Kind::Wait) waits.push_back(c.time);
  std::vector<eng::InputTimeline> segments(waits.size() + 1);
  for (const eng::TimelineEvent& e : script.input.events()) {
    // The index is the number of waits before the touch; the search needs them in time order, as
    // the commands are. With waits at 1 and 5, a touch at 5 goes into segment 1, 4 s after its
    // start, and a touch at 6 into segment 2, 1 s after its start.
    const size_t k = static_cast<size_t>(
        std::lower_bound(waits.begin(), waits.end(), e.time - kBoundarySlack) - waits.begin());
    const double start = k == 0 ? 0 : waits[k - 1];
    segments[k].Add(e.time - start, e.input);
  }
  return segments;
}

}  // namespace

ScriptPlayer::ScriptPlayer(AppScript script, Capture capture, InputSink sink)
    : script_(std::move(script)), capture_(std::move(capture)), sink_(std::move(sink)) {
  // A scripted run never opens a dialog: the gallery answers what the script's pick lines say.
  auto gallery = std::make_unique<eng::ScriptedGallery>();
  // The unique_ptr is given away on the next line, so the pointer that pick commands use is taken
  // first.
  gallery_ = gallery.get();
  eng::Gallery::Use(std::move(gallery));
  segments_ = Segments(script_);
  PlayNextSegment(0);
  hook_ = eng::Engine::AddPhaseHook(eng::FramePhase::Draw, [this] { RunDueCommands(); });
}

ScriptPlayer::~ScriptPlayer() {
  // The hook captures this, so it must be gone before the player is.
  eng::Engine::RemovePhaseHook(hook_);
  eng::Gallery::Use(nullptr);
}

void ScriptPlayer::PlayNextSegment(double now) {
  // An empty segment is counted as played too; finished() needs the count to reach the end.
  if (nextSegment_ < segments_.size()) PlayInput(segments_[nextSegment_++], now);
}

void ScriptPlayer::PlayInput(const eng::InputTimeline& timeline, double now) {
  if (timeline.empty()) return;
  // With a sink nothing enters pending_, so this time alone tells finished() when those touches
  // are over.
  inputEnd_ = std::max(inputEnd_, now + timeline.duration());
  if (sink_) {
    sink_(timeline);
    return;
  }
  for (const eng::TimelineEvent& e : timeline.events()) {
    const double due = now + e.time;
    // upper_bound places a touch behind those with the same due time, so the down and up of a tap
    // keep their order.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                               [](double t, const Pending& p) { return t < p.due; });
    pending_.insert(at, {due, e.input});
  }
}

void ScriptPlayer::DeliverInput(double clock) {
  // The queue is sorted by due time, so the due touches are at its front: they are pushed in order
  // and then erased together.
  size_t n = 0;
  while (n < pending_.size() && pending_[n].due <= clock + kBoundarySlack) eng::Input::PushEvent(pending_[n++].event);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
}

bool ScriptPlayer::finished() const {
  return nextCommand_ == script_.commands.size() && nextSegment_ == segments_.size() && pending_.empty() &&
         eng::Time::unscaledTime() > inputEnd_;
}

void ScriptPlayer::RunDueCommands() {
  const double end = eng::Time::unscaledTime();
  const double start = end - eng::Time::unscaledDeltaTime();
  // A missing target stops the commands behind it; a failed screenshot does not.
  while (nextCommand_ < script_.commands.size() && exitCode_ != kExitTargetFailed) {
    const ScriptCommand& c = script_.commands[nextCommand_];
    const double at = c.time + offset_;
    // A command runs in the frame that its time falls in, or at once when overdue. In a frame from
    // 1.0 to 1.1, one at 1.05 runs and one at 1.1 is left for the next frame. The second test lets
    // a command at the very start run even when the frame has no length.
    if (!(at < end - kBoundarySlack || at <= start + kBoundarySlack)) break;
    // A wait that is still open keeps its place and holds back everything behind it until a later
    // frame.
    if (!Run(c, end)) break;
    ++nextCommand_;
  }
}

bool ScriptPlayer::Run(const ScriptCommand& command, double now) {
  switch (command.kind) {
    case ScriptCommand::Kind::Quit:
      eng::Application::Quit();
      return true;
    case ScriptCommand::Kind::Screenshot:
      Screenshot(command);
      return true;
    case ScriptCommand::Kind::Press:
      Press(command, now);
      return true;
    case ScriptCommand::Kind::Wait:
      return Wait(command, now);
    case ScriptCommand::Kind::Pick:
      gallery_->Answer(command.file.string());
      return true;
  }
  return true;
}

bool ScriptPlayer::Wait(const ScriptCommand& command, double now) {
  // Negative means that no wait is open; the first try stores the time the limit counts from.
  if (waitSince_ < 0) waitSince_ = now;
  const FoundTarget found = FindVisibleTarget(command.target);
  if (!found.object) {
    if (now - waitSince_ >= command.limit - kBoundarySlack) {
      FailOn(command, "still not there after " + eng::Culture::ToString(command.limit) + " s (" + found.problem + ")");
      // True although it failed: the exit code set by FailOn is what ends the loop in
      // RunDueCommands.
      return true;
    }
    return false;
  }
  // Later lines count from here.
  offset_ = now - command.time;
  // A wait at 1 that ends at 4.2 makes the offset 3.2, so a command at 1.5 runs at 4.7. Clearing
  // the start time gives the next wait a limit of its own.
  waitSince_ = -1;
  PlayNextSegment(now);
  return true;
}

void ScriptPlayer::Press(const ScriptCommand& command, double now) {
  const FoundTarget found = FindVisibleTarget(command.target);
  if (!found.object) return FailOn(command, found.problem);
  eng::Vector2 centre;
  if (std::string problem = CheckPressable(*found.object, centre); !problem.empty())
    return FailOn(command, problem);
  // Down in the next frame and up two frames later, as a finger that lifts again (a backend's
  // timeline counts from the start of this frame).
  eng::InputTimeline press;
  // At 0.02 s a frame the up comes 0.04 s after the down. The lower bound keeps it later than the
  // down even when the frame took no time.
  press.Down(0, kPressFinger, centre).Up(2 * std::max<double>(eng::Time::unscaledDeltaTime(), kBoundarySlack * 10),
                                         kPressFinger, centre);
  PlayInput(press, now);
}

void ScriptPlayer::FailOn(const ScriptCommand& command, const std::string& what) {
  const char* verb = command.kind == ScriptCommand::Kind::Wait ? "wait" : "press";
  eng::Log::Error("quor: script line " + std::to_string(command.line) + ": " + verb + " " + command.target + ": " +
                  what);
  exitCode_ = kExitTargetFailed;
  eng::Application::Quit();
}

void ScriptPlayer::Screenshot(const ScriptCommand& command) {
  const eng::RgbaImage picture = capture_ ? capture_() : eng::RgbaImage{};
  if (!eng::SavePng(picture, command.file)) {
    eng::Log::Error("quor: script line " + std::to_string(command.line) + ": no screenshot written to " +
                    command.file.string());
    // Only a code of 0 is replaced here, while FailOn sets its own regardless, so a missing target
    // outranks a failed screenshot.
    if (exitCode_ == 0) exitCode_ = kExitScreenshotFailed;
    return;
  }
  eng::Log::Normal("quor: screenshot " + command.file.string() + " (" + std::to_string(picture.width) +
                   " x " + std::to_string(picture.height) + ")");
}

}  // namespace quor
