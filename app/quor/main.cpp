#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/quor/AppOptions.h"
#include "app/quor/AppPaths.h"
#include "app/quor/BootScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/SceneManager.h"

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

// 2. Boot and run frames until the game quits or the frame budget is spent.
void RunHeadless(const quor::AppOptions& options) {
  quor::RegisterBootScene();
  eng::SceneManager::LoadScene(quor::kBootSceneName);
  eng::HeadlessBackend backend;
  backend.Run(options.frames);
  eng::Engine::Reset();  // OnDisable/OnDestroy of everything, as when the app closes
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
  if (!options.headless) {
    std::fputs("quor: the window backend is not built yet; run with --headless\n", stderr);
    return kExitFailure;
  }
  if (int failed = SetUpFolders(options, quor::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr)))
    return failed;
  RunHeadless(options);
  return 0;
}
