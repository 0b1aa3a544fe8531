// Start-up time, headless with warm files: from loading the boot scene to the home screen (a
// returning player, offline), beside the bare first frame that `quor --headless --frames 1` runs.
// Run from the repository root, or set QUOR_CONTENT to the content folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/RecordKey.h"
#include "core/boot/BootScene.h"
#include "core/boot/GameMain.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/SceneManager.h"
#include "engine/store/SqliteStore.h"
#include "screens/LoadingWnd.h"
#include "screens/MainWnd.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 3600;

bool SetUpFolders(const fs::path& data) {
  const char* content = std::getenv("QUOR_CONTENT");
  const fs::path contentDir = content && *content ? fs::path(content) : fs::current_path() / "content";
  if (!fs::is_directory(contentDir)) return false;
  fs::remove_all(data);
  fs::create_directories(data);
  eng::Application::SetContentPath(contentDir);
  eng::Application::SetPersistentDataPath(data);
  // Offline, and past the guide, so start-up ends at home.
  std::ofstream(data / "quor.json") << R"({"contentServer": "http://127.0.0.1:1/{0}"})";
  auto store = eng::SqliteStore::Open(data / eng::kPrefsFileName);
  if (!store) return false;
  store->SetInt(std::string(RecordKey::IsGuideFinish), 1);
  return true;
}

void EndProcess() {
  eng::Engine::Reset();
  eng::SceneManager::Reset();
  BootScene::ShutDown();
}

bool AtHome() {
  return MainWnd::Exist() && MainWnd::Instance()->Visible() && !(LoadingWnd::Exist() && LoadingWnd::Instance()->Visible());
}

void BM_BootFirstFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "quor-bench-first-frame";
  for (auto _ : state) {
    state.PauseTiming();
    if (!SetUpFolders(data)) return state.SkipWithError("no content folder: run from the repository root");
    state.ResumeTiming();
    BootScene::Boot();
    eng::HeadlessBackend backend;
    backend.Step(1);
    state.PauseTiming();
    EndProcess();
    state.ResumeTiming();
  }
  fs::remove_all(data);
}
BENCHMARK(BM_BootFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BootToHome(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "quor-bench-home";
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!SetUpFolders(data)) return state.SkipWithError("no content folder: run from the repository root");
    state.ResumeTiming();
    BootScene::Boot();
    eng::HeadlessBackend backend;
    if (!backend.RunUntil(AtHome, kFrameLimit)) return state.SkipWithError("start-up did not reach home");
    frames = static_cast<int>(backend.framesRun());
    state.PauseTiming();
    EndProcess();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  fs::remove_all(data);
}
BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
