// UI work per frame while the home list of 500 songs scrolls: the list view recycling its cells,
// the song cells redrawing, layout, the draw list and the pointer checks, without drawing.
// Set QUOR_SOURCE_DIR to the repository root. Reports the median, the 99th percentile and the
// slowest frame of a scroll from the top to the bottom and back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ITableTextSource.h"
#include "core/tables/OverrideTableTextSource.h"
#include "core/tables/SongDataManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Screen.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "reskit/BuiltinSprites.h"
#include "screens/MainWnd.h"
#include "screens/MainWndList.h"
#include "screens/RegisterHomeComponents.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/widgets/RegisterScrollWidgets.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIPrefabLoader.h"

namespace {

// Opens the home screen on an enlarged song table with a headless backend, then moves the list by
// a fixed step and times each frame by hand. ManySongs makes the table text, which is installed
// before record data is initialised and the window opens. The frame times go into one vector that
// is sorted once the scroll is over, and the results leave as counters. The library's own time for
// the benchmark also includes set-up, so the counters are the figures to read.
constexpr int kSongs = 500;
constexpr int kFirstId = 40000;
constexpr float kFrame = 1.0f / 60;
// At 60 frames a second this is 5400 units per second.
constexpr float kScrollPerFrame = 90;  // a brisk fling, in canvas units

// The shipped song table's rows repeated with new ids and names until it holds kSongs.
std::string ManySongs() {
  std::ifstream in(eng::Application::contentPath() / "Tables/SoundData.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  // The first two lines are copied unchanged, and at least one song row must follow them: with
  // only two lines the modulo below would divide by zero.
  if (lines.size() < 3) return {};
  std::string text = lines[0] + "\n" + lines[1] + "\n";
  for (int i = 0; i < kSongs; ++i) {
    // With 12 lines there are 10 song rows, so i = 23 takes lines[5].
    const std::string& row = lines[2 + i % (lines.size() - 2)];
    const auto secondTab = row.find('\t', row.find('\t') + 1);
    const auto thirdTab = row.find('\t', secondTab + 1);  // id, order, then the name
    // The row "7, 3, Name, X" (tabs between) becomes "40000, 1, Name 0, X" for i = 0. The last
    // substr starts at the third tab and so brings its own separator; a row without a third tab
    // would make it throw.
    text += std::to_string(kFirstId + i) + "\t" + std::to_string(i + 1) + "\t" +
            row.substr(secondTab + 1, thirdTab - secondTab - 1) + " " + std::to_string(i) + row.substr(thirdTab) + "\n";
  }
  return text;
}

void BM_HomeListScroll(benchmark::State& state) {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  if (!source) return state.SkipWithError("set QUOR_SOURCE_DIR to the repository root");
  for (auto _ : state) {
    eng::Engine::Reset();
    eng::SceneManager::Reset();
    eng::Application::SetContentPath(std::filesystem::path(source) / "content");
    eng::Screen::SetResolution(1080, 1920);
    RegisterUiFrameworkComponents();
    RegisterLocalisationComponents();
    RegisterScrollWidgets();
    RegisterHomeComponents();
    InstallBuiltinSprites();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    ConfigState::isConfigFinish = true;
    // ManySongs reads from the content path, so that has to be set first.
    ITableTextSource::Use(std::make_unique<OverrideTableTextSource>("Tables/SoundData", ManySongs()));
    RecordDataMgr::Instance()->InitRecordData();
    LanguageManager::UseLanguage("English");
    eng::HeadlessBackend backend(kFrame);
    eng::SceneManager::Register("Home", [] {
      eng::DontDestroyOnLoad(eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, "UIRoot")));
      eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    });
    eng::SceneManager::LoadScene("Home");
    backend.Step(1);
    GlobalFunc::OpenWnd<MainWnd>();
    backend.Step(30);  // the panel has slid in
    MainWndList* list = MainWnd::Exist() ? MainWnd::Instance()->list() : nullptr;
    if (!list || list->data().size() != static_cast<size_t>(kSongs)) {
      state.SkipWithError("the home list did not fill");
      // Leaves by break rather than return, so that the clean-up after the loop still runs.
      break;
    }
    eng::RecyclingListView& scroller = *list->scroller;
    std::vector<double> frames;
    int deepestRow = 0;
    float position = 0;
    for (float step : {kScrollPerFrame, -kScrollPerFrame}) {
      // The body comes before the test because both directions start at an end, where the
      // condition is already false. With a scroll size of 1000, 12 steps lead down (990, then
      // clamped to 1000) and 12 back to 0. Even a list too short to scroll gives one frame per
      // direction, so frames is never empty below.
      do {
        position = std::clamp(position + step, 0.0f, scroller.ScrollSize());
        const auto start = std::chrono::steady_clock::now();
        scroller.SetScrollPosition(position);
        backend.Step(1);
        benchmark::DoNotOptimize(eng::BuildDrawList().size());
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Read after the clock has stopped; it shows how far down the scroll really came.
        deepestRow = std::max(deepestRow, scroller.StartDataIndex());
      } while (position > 0 && position < scroller.ScrollSize());
    }
    std::ranges::sort(frames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["deepest_row"] = deepestRow;
    state.counters["cells"] = static_cast<double>(scroller.ActiveCellViews().size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    // Of 300 sorted frames this is index 297, and the median is index 150.
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["max_ms"] = frames.back();
  }
  // The source is set through a static call and would otherwise outlast this benchmark.
  ITableTextSource::Use(nullptr);
  eng::Engine::Reset();
}
// One iteration is a complete scroll; a second would overwrite the counters, not add to them.
BENCHMARK(BM_HomeListScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
