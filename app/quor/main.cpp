#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/quor/AppOptions.h"
#include "app/quor/AppPaths.h"
#include "app/quor/AppScript.h"
#include "app/quor/ScriptPlayer.h"
#include "core/boot/BootScene.h"
#include "core/boot/BootServices.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/device/WebLinks.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Screen.h"
#include "Debuger/GameLog.h"
#include "gameplay/AutoMove.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// 1. The folders: saved data (made when missing) and shipped content.
int SetUpFolders(const quor::AppOptions& options, const quor::AppEnvironment& env) {
  const std::filesystem::path data = quor::ResolveDataPath(options, env);
  if (data.empty()) {
    std::fputs("quor: no folder for saved data: set QUOR_DATA or HOME, or pass --data DIR\n", stderr);
    return kExitFailure;
  }
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec || !std::filesystem::is_directory(data)) {
    std::fprintf(stderr, "quor: cannot make the data folder '%s': %s\n", data.c_str(),
                 ec ? ec.message().c_str() : "a file is in the way");
    return options.dataDir.empty() ? kExitFailure : kExitUsage;
  }
  const std::filesystem::path content = quor::ResolveContentPath(options, env);
  if (!options.contentDir.empty() && !std::filesystem::is_directory(content, ec)) {
    std::fprintf(stderr, "quor: --content: '%s' is not a folder\n", options.contentDir.c_str());
    return kExitUsage;
  }
  if (content.empty()) std::fputs("quor: warning: no content folder found; pass --content DIR\n", stderr);
  eng::Application::SetPersistentDataPath(data);
  eng::Application::SetContentPath(content);
  return 0;
}

// 2. The script, read for the screen it will play on.
std::optional<quor::AppScript> ReadScript(const quor::AppOptions& options, eng::Vector2 screen) {
  if (options.scriptFile.empty()) return quor::AppScript{};
  quor::ParsedScript parsed = quor::LoadScript(options.scriptFile, screen);
  if (!parsed.script) std::fprintf(stderr, "quor: %s\n", parsed.error.c_str());
  return std::move(parsed.script);
}

eng::Vector2 ScreenSize(const quor::AppOptions& options, int defaultWidth, int defaultHeight) {
  return {static_cast<float>(options.width > 0 ? options.width : defaultWidth),
          static_cast<float>(options.height > 0 ? options.height : defaultHeight)};
}

// 3a. No display: a fixed frame delta, the script's input on the headless timeline, screenshots
// drawn offscreen. A script without --frames ends when its last line has run.
int RunHeadless(const quor::AppOptions& options, quor::AppScript script) {
  const eng::Vector2 size = ScreenSize(options, eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
  eng::Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y));
  // Web links are logged, not opened: a run without a display has nobody to show them to.
  eng::WebLinks::Use(std::make_unique<eng::RecordingWebLinks>());
  BootScene::Boot();
  eng::HeadlessBackend backend;
  std::unique_ptr<eng::OffscreenTarget> offscreen;
  const bool scripted = !options.scriptFile.empty();
  quor::ScriptPlayer player(
      std::move(script),
      [&] {
        if (!offscreen)
          offscreen = std::make_unique<eng::OffscreenTarget>(eng::Screen::width(), eng::Screen::height());
        return offscreen->Capture(eng::Color::Black());
      },
      [&](const eng::InputTimeline& input) { backend.Play(input); });
  if (options.frames >= 0 || !scripted)
    backend.Run(options.frames);
  else
    backend.RunUntil([&] { return player.finished(); }, std::numeric_limits<int>::max());
  eng::Engine::Reset();  // OnDisable/OnDestroy of everything, as when the app closes
  BootScene::ShutDown();
  return player.exitCode();
}

// 3b. The window: real time, the sound card, the script's input by the window's clock.
int RunWindow(const quor::AppOptions& options, quor::AppScript script) {
  eng::SdlBackendOptions window;
  if (options.width > 0) window.width = options.width;
  if (options.height > 0) window.height = options.height;
  eng::SdlBackend backend(window);
  if (!backend.ok()) {
    std::fprintf(stderr, "quor: %s; run with --headless to play without one\n", backend.error().c_str());
    return kExitFailure;
  }
  // The lane keys sit on the touch line, which the configuration places.
  BootServices::Current().setLaneKeyHeight = [&backend](float share) { backend.input().SetLaneKeyHeight(share); };
  BootScene::Boot();
  quor::ScriptPlayer player(std::move(script), [&] { return backend.Screenshot(); });
  backend.SetBeforeFrame([&](double clock) { player.DeliverInput(clock); });
  backend.Run(options.frames);
  eng::Engine::Reset();
  BootScene::ShutDown();
  return player.exitCode();
}

int RunWindowAndShutDown(const quor::AppOptions& options, quor::AppScript script) {
  const int code = RunWindow(options, std::move(script));
  SDL_Quit();  // every SDL subsystem, now that the window is gone
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  quor::ParsedOptions parsed = quor::ParseAppOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), quor::AppUsage());
    return kExitUsage;
  }
  const quor::AppOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(quor::AppUsage(), stdout);
    return 0;
  }
  const eng::Vector2 screen =
      options.headless ? ScreenSize(options, eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight)
                       : ScreenSize(options, eng::SdlBackendOptions::kDefaultWidth,
                                    eng::SdlBackendOptions::kDefaultHeight);
  std::optional<quor::AppScript> script = ReadScript(options, screen);
  if (!script) return kExitUsage;
  if (int failed = SetUpFolders(options, quor::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr)))
    return failed;
  if (options.autoplay) AutoMove::useAutoMove = true;
  // The game's developer lines are not for players; start-up silences the log fully once its
  // configuration has loaded, and warnings and errors show until then.
  GameLog::DebugLevel = EDebugLevel::Warn;
  return options.headless ? RunHeadless(options, std::move(*script))
                          : RunWindowAndShutDown(options, std::move(*script));
}
