// Start-up time, headless with warm files: from loading the boot scene to the home screen (a
// returning player, offline), beside the bare first frame that `quor --headless --frames 1` runs.
// Run from the repository root, or set QUOR_CONTENT to the content folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Times each start from loading the boot scene until run(backend) is done, in a fresh data folder.
void MeasureStarts(benchmark::State& state, const char* folder, const std::function<bool(eng::HeadlessBackend&)>& run) {
  const fs::path data = fs::temp_directory_path() / folder;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!SetUpFolders(data)) return state.SkipWithError("no content folder: run from the repository root");
    state.ResumeTiming();
    BootScene::Boot();
    eng::HeadlessBackend backend;
    if (!run(backend)) return state.SkipWithError("start-up did not get there");
    frames = backend.framesRun();
    state.PauseTiming();
    EndProcess();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  fs::remove_all(data);
}

// What `quor --headless --frames 1` runs.
void BM_BootFirstFrame(benchmark::State& state) {
  MeasureStarts(state, "quor-bench-first-frame", [](eng::HeadlessBackend& backend) { return backend.Step(1) == 1; });
}
BENCHMARK(BM_BootFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BootToHome(benchmark::State& state) {
  MeasureStarts(state, "quor-bench-home",
                [](eng::HeadlessBackend& backend) { return backend.RunUntil(AtHome, kFrameLimit); });
}
BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
