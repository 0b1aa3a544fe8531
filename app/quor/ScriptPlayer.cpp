#include "app/quor/ScriptPlayer.h"

#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"

namespace quor {
namespace {

// Times this close to a frame boundary count as on it (float deltas add up unevenly).
constexpr double kBoundarySlack = 1e-6;

}  // namespace

ScriptPlayer::ScriptPlayer(AppScript script, Capture capture)
    : script_(std::move(script)), capture_(std::move(capture)) {
  hook_ = eng::Engine::AddPhaseHook(eng::FramePhase::Draw, [this] { RunDueCommands(); });
}

ScriptPlayer::~ScriptPlayer() {
  eng::Engine::RemovePhaseHook(hook_);
}

void ScriptPlayer::DeliverInput(double clock) {
  const auto& events = script_.input.events();
  for (; nextInput_ < events.size() && events[nextInput_].time <= clock + kBoundarySlack; ++nextInput_)
    if (events[nextInput_].kind == eng::TimelineEvent::Kind::Input)
      eng::Input::PushEvent(events[nextInput_].input);
}

bool ScriptPlayer::finished() const {
  return nextCommand_ == script_.commands.size() && eng::Time::unscaledTime() > script_.input.duration();
}

void ScriptPlayer::RunDueCommands() {
  const double end = eng::Time::unscaledTime();
  const double start = end - eng::Time::unscaledDeltaTime();
  while (nextCommand_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[nextCommand_];
    if (!(c.time < end - kBoundarySlack || c.time <= start + kBoundarySlack)) break;
    ++nextCommand_;
    if (c.kind == ScriptCommand::Kind::Quit)
      eng::Application::Quit();
    else
      Screenshot(c);
  }
}

void ScriptPlayer::Screenshot(const ScriptCommand& command) {
  const eng::RgbaImage picture = capture_ ? capture_() : eng::RgbaImage{};
  if (!eng::SavePng(picture, command.file)) {
    eng::Log::Error("quor: script line " + std::to_string(command.line) + ": no screenshot written to " +
                    command.file.string());
    failed_ = true;
    return;
  }
  eng::Log::Normal("quor: screenshot " + command.file.string() + " (" + std::to_string(picture.width) +
                   " x " + std::to_string(picture.height) + ")");
}

}  // namespace quor
