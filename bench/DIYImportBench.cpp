// The import of a 3-minute song in the game, from the play tap to the level start: the file read
// and the onset analysis run on worker threads while the frame loop keeps going at 60 frames a
// second; the chart is made and written on the main thread. Reports the wall time of the import
// and the longest frame during it. Set QUOR_SOURCE_DIR to the repository root.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/tables/ConfigState.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Template.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "services/DIYMgr.h"
#include "tools/songgen/AudioFileWriter.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SongRenderer.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kSongSeconds = 180;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kLongFrameMs = 50;
// 3600 frames, at least a minute since each is padded to a sixtieth of a second. An import still
// loading by then ends the loop instead of hanging the benchmark.
constexpr int kFrameLimit = 60 * 60;

const fs::path& SongFile() {
  // Rendered and encoded on the first call only, then shared by all iterations. The first call
  // comes before the timed loop, so this work stays out of the figures.
  static const fs::path file = [] {
    quor::songgen::SongSpec spec;
    spec.name = "bench_song";
    spec.title = "Bench Song";
    spec.style = quor::songgen::Style::Electronic;
    spec.bpm = 124;
    spec.seconds = kSongSeconds;
    spec.seed = 11;
    const fs::path path = fs::temp_directory_path() / "quor-diy-import-bench.mp3";
    quor::songgen::WriteSongFile(path.string(), quor::songgen::ToPcm16(quor::songgen::RenderSong(spec)),
                                 quor::songgen::FileFormat::Mp3, spec.title);
    return path;
  }();
  return file;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_DIYImportInTheGame(benchmark::State& state) {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  if (!source) return state.SkipWithError("set QUOR_SOURCE_DIR to the repository root");
  const std::string address = "file://" + SongFile().string();
  const fs::path data = fs::temp_directory_path() / "quor-diy-import-bench-data";
  // One entry per iteration: the import's wall time, its longest frame and its count of long
  // frames.
  std::vector<double> imports, longest, over;
  for (auto _ : state) {
    eng::Engine::Reset();
    fs::create_directories(data);
    eng::Application::SetPersistentDataPath(data);
    eng::Application::SetContentPath(fs::path(source) / "content");
    eng::Screen::SetResolution(1080, 1920);
    RegisterUiFrameworkComponents();
    RegisterLocalisationComponents();
    // Preferences live in memory and are replaced for each iteration, so nothing saved by one
    // import reaches the next through them.
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    ConfigState::isConfigFinish = true;
    RecordDataMgr::Instance()->InitRecordData();
    eng::GameObject* root = eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, UIRoot::kTemplateName));
    eng::DontDestroyOnLoad(root);
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    bool started = false;
    // Stands in for the level start and only notes that it was asked for. It refers to a local of
    // this iteration, so the hooks must be cleared before the iteration ends.
    DIYMgr::hooks().loadLevel = [&started](std::shared_ptr<const SongData>) { started = true; };
    DIYMgr::hooks().closeSearch = [] {};

    eng::HeadlessBackend backend(static_cast<float>(kFrameSeconds));
    DIYMgr& mgr = *DIYMgr::Instance();
    // Taken before StartImport, so that work done within the call itself counts towards the
    // import.
    const Clock::time_point begin = Clock::now();
    mgr.StartImport(address);
    double worst = 0;
    int longFrames = 0;
    for (int i = 0; i < kFrameLimit && mgr.isLoading; ++i) {
      const Clock::time_point frameStart = Clock::now();
      backend.Step(1);
      // Read before the sleep below, so it holds the frame's work and not its padding: a frame
      // with 4 ms of work records 4, not 16.7.
      const double ms = Ms(Clock::now() - frameStart);
      worst = std::max(worst, ms);
      longFrames += ms > kLongFrameMs;
      // The rest of the frame's time, as the frame limiter waits it.
      const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
      // Counts from the frame's start, so a frame that overran does not wait at all. The next one
      // takes its own start, so lost time is not caught up.
      std::this_thread::sleep_until(due);
    }
    imports.push_back(Ms(Clock::now() - begin));
    longest.push_back(worst);
    over.push_back(longFrames);
    // Loading can also end by failure or at the frame limit; only the hook tells that the level
    // was reached.
    if (!started) state.SkipWithError("the import did not start the level");
    DIYMgr::hooks() = {};
  }
  eng::Engine::Reset();
  std::error_code ec;
  fs::remove_all(data, ec);
  // The counters give the worst iteration, not the average, so one slow import is not hidden by
  // four quick ones.
  state.counters["import_wall_ms"] = *std::max_element(imports.begin(), imports.end());
  state.counters["longest_frame_ms"] = *std::max_element(longest.begin(), longest.end());
  state.counters["frames_over_50ms"] = *std::max_element(over.begin(), over.end());
}
// Real time, because the main thread sleeps and the analysis runs on workers, neither of which its
// CPU time would show. The library's own time also covers each iteration's set-up; import_wall_ms
// covers the import alone.
BENCHMARK(BM_DIYImportInTheGame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
