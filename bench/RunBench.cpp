// A run under auto-play on the densest shipped chart, measured two ways in one program. Set
// QUOR_SOURCE_DIR to the repository root.
//   BM_WholeFrame: the real game booted from a fresh data folder, the song opened from home and
//     started by pressing its start button; each frame is the engine frame (game logic, UI) plus
//     drawing in software at 540 x 960, as the window backend draws it. Also the largest resident
//     set of the whole run. Runs first, so that the resident set is the run's own.
//   BM_FieldFrame: game logic alone (the field, its tiles, the judgement and the run events)
//     without windows or drawing.
// Both report the median and the 99th percentile of the frame times over the whole song.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/quor/AppScript.h"
#include "app/quor/ScriptPlayer.h"
#include "Debuger/GameLog.h"
#include "core/boot/BootScene.h"
#include "core/RecordKey.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/store/SqliteStore.h"
#include "screens/LoadingWnd.h"
#include "screens/MainWnd.h"

#include "core/RecordDataMgr.h"
#include "core/tables/ChangeData.h"
#include "core/tables/ConfigState.h"
#include "core/tables/NoteDataManager.h"
#include "core/tables/SceneData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Template.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayingWnd.h"
#include "gameplay/RegisterFieldComponents.h"
#include "gameplay/RunHooks.h"
#include "core/GameClock.h"
#include "reskit/ObjectPooler.h"
#include "ui/widgets/RegisterScrollWidgets.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIPrefabLoader.h"

namespace {

constexpr float kFrame = 1.0f / 61;
constexpr int kSilentRate = 4000;
constexpr int kFrameLimit = 61 * 400;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kBootFrameLimit = 61 * 60;
constexpr double kKilobytesPerMegabyte = 1024;

// The song whose chart has the most notes per second of its length (the charts are regenerated
// from the music now and then, so the table is asked, not a fixed id). 0 when there are none.
int DensestSong() {
  int densest = 0;
  double best = 0;
  const auto songs = SongDataManager::Instance()->GetAllItem();
  for (const SongData& song : songs ? *songs : std::vector<SongData>{}) {
    const auto notes = NoteDataManager::Instance()->Load("Notes/" + song.Note + ".txt");
    if (!notes || notes->empty()) continue;
    int last = 0;
    for (const NoteData& n : *notes) last = std::max({last, n.StartTime, n.EndTime});
    const double perSecond = last > 0 ? 1000.0 * static_cast<double>(notes->size()) / last : 0;
    if (perSecond > best) {
      best = perSecond;
      densest = song.SongId;
    }
  }
  return densest;
}

struct Spread {
  double median = 0;
  double p99 = 0;
};
Spread SpreadOf(std::vector<double> ms) {
  if (ms.empty()) return {};
  std::ranges::sort(ms);
  return {ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
}
double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void SetUpWholeGame(const std::filesystem::path& source, const std::filesystem::path& data) {
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // A returning player: the guide is done and was shown, so start-up ends at home.
  const auto store = eng::SqliteStore::Open(data / eng::kPrefsFileName);
  store->SetInt(std::string(RecordKey::IsGuideFinish), 1);
  store->SetInt(std::string(RecordKey::HasShowGuideWnd), 1);
  eng::Application::SetPersistentDataPath(data);
  eng::Application::SetContentPath(source / "content");
  eng::Screen::SetResolution(kScreenWidth, kScreenHeight);
  AutoMove::useAutoMove = true;
}

bool AtHome() {
  return MainWnd::Exist() && MainWnd::Instance()->Visible() && !(LoadingWnd::Exist() && LoadingWnd::Instance()->Visible());
}

// The player's way into the song: its start button, pressed by name as a finger would.
quor::AppScript PressStart() {
  return *quor::ParseScript("at 0 wait type:StartItem 60\nat 0.5 press type:StartItem\n", "start",
                            {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)})
              .script;
}

void BM_WholeFrame(benchmark::State& state) {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  if (!source) return state.SkipWithError("set QUOR_SOURCE_DIR to the repository root");
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "quor-bench-whole-frame";
  for (auto _ : state) {
    SetUpWholeGame(source, data);
    // Read from the shipped tables before start-up, which then loads them afresh as it always does.
    ConfigState::isConfigFinish = true;
    const int song = DensestSong();
    BootScene::ShutDown();
    GameLog::DebugLevel = EDebugLevel::Warn;  // as the game executable runs
    BootScene::Boot();
    eng::HeadlessBackend backend(kFrame);
    eng::OffscreenTarget target(kScreenWidth, kScreenHeight);
    if (!target.ok()) return state.SkipWithError("no software renderer");
    if (!backend.RunUntil(AtHome, kBootFrameLimit)) return state.SkipWithError("the game did not reach home");
    LevelManager::Instance()->LoadLevel(song);
    quor::ScriptPlayer start(PressStart(), nullptr, [&](const eng::InputTimeline& input) { backend.Play(input); });
    const auto playing = [] { return GameLogic::Instance()->Stage() == GameStage::GamePlaying; };
    if (!backend.RunUntil(playing, kBootFrameLimit) || start.failed())
      return state.SkipWithError("the run did not start");

    std::vector<double> frames, updates, draws;
    for (int i = 0; i < kFrameLimit && GameLogic::Instance()->Stage() != GameStage::GameEnding &&
                    GameLogic::Instance()->Stage() != GameStage::GameResult;
         ++i) {
      const auto begin = std::chrono::steady_clock::now();
      backend.Step(1);
      const auto updated = std::chrono::steady_clock::now();
      target.painter().PaintScene(eng::Color::Black());
      const auto drawn = std::chrono::steady_clock::now();
      updates.push_back(Ms(updated - begin));
      draws.push_back(Ms(drawn - updated));
      frames.push_back(Ms(drawn - begin));
    }
    const Spread frame = SpreadOf(frames), update = SpreadOf(updates), draw = SpreadOf(draws);
    state.counters["song"] = song;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["score"] = GameDataMgr::Instance()->Score();
    state.counters["frame_median_ms"] = frame.median;
    state.counters["frame_p99_ms"] = frame.p99;
    state.counters["update_median_ms"] = update.median;
    state.counters["update_p99_ms"] = update.p99;
    state.counters["draw_median_ms"] = draw.median;
    state.counters["draw_p99_ms"] = draw.p99;
    eng::Engine::Reset();
    BootScene::ShutDown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_WholeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The run as the level loader leaves it: rows, chart, a silent clip of the song's length, the game
// scene with its pool, then the start button.
bool StartRun(eng::HeadlessBackend& backend) {
  const SongData* song = SongDataManager::Instance()->GetItem(DensestSong());
  if (!song) return false;
  GameDataMgr& data = *GameDataMgr::Instance();
  data.playSongData = std::make_shared<SongData>(*song);
  const SceneData* scene = SceneDataManager::Instance()->GetItem(song->Scene.front());
  const SkinData* skin = SkinDataManager::Instance()->GetItem(1);
  const ChangeData* theme = skin ? ChangeDataManager::Instance()->GetItem(skin->BgId.front()) : nullptr;
  if (!scene || !theme) return false;
  data.sceneData = std::make_shared<const SceneData>(*scene);
  data.skinData = std::make_shared<const SkinData>(*skin);
  data.SetChangeData(std::make_shared<const ChangeData>(*theme));
  data.songNoteData = NoteDataManager::Instance()->Load("Notes/" + song->Note + ".txt");
  if (!data.songNoteData) return false;
  const auto shipped = eng::AudioClip::Load((eng::Application::contentPath() / "Songs" / (song->File + ".mp3")).string(),
                                            eng::ClipLoad::Stream);
  if (!shipped) return false;
  std::vector<float> silence(static_cast<size_t>(shipped->length() * kSilentRate));
  AudioMgr::Instance()->mainAudioPlayer().SetClip(eng::AudioClip::FromSamples(song->File, std::move(silence), 1, kSilentRate));

  eng::SceneManager::Register(scene->Name, [] { eng::GameObject::Create("Pools")->AddComponent<ObjectPooler>(); });
  eng::SceneManager::LoadScene(scene->Name);
  backend.Step(1);
  LevelManager::Instance()->PreloadGameAssets();
  GameLogic::Instance()->GameStart();
  backend.Step(1);
  GameLogic::Instance()->OnGamePlay();
  return PlayingWnd::Exist();
}

void BM_FieldFrame(benchmark::State& state) {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  if (!source) return state.SkipWithError("set QUOR_SOURCE_DIR to the repository root");
  for (auto _ : state) {
    eng::Engine::Reset();
    eng::Application::SetContentPath(std::filesystem::path(source) / "content");
    eng::Screen::SetResolution(1080, 1920);
    RegisterUiFrameworkComponents();
    RegisterScrollWidgets();
    RegisterFieldComponents();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    ConfigState::isConfigFinish = true;
    RecordDataMgr::Instance()->InitRecordData();
    AutoMove::useAutoMove = true;
    RunHooks::Current().windows.openPlaying = [] { GlobalFunc::OpenWnd<PlayingWnd>(); };
    eng::GameObject* root = eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, "UIRoot"));
    eng::DontDestroyOnLoad(root);
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    const int clock = eng::Engine::AddPhaseHook(eng::FramePhase::Input, [] { GameClock::Instance()->Update(); });

    eng::HeadlessBackend backend(kFrame);
    if (!StartRun(backend)) {
      state.SkipWithError("the run did not start");
      break;
    }
    std::vector<double> frames;
    for (int i = 0; i < kFrameLimit && GameLogic::Instance()->Stage() == GameStage::GamePlaying; ++i) {
      const auto start = std::chrono::steady_clock::now();
      backend.Step(1);
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    eng::Engine::RemovePhaseHook(clock);
    if (frames.empty()) continue;
    const Spread logic = SpreadOf(frames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["score"] = GameDataMgr::Instance()->Score();
    state.counters["median_ms"] = logic.median;
    state.counters["p99_ms"] = logic.p99;
    state.counters["max_ms"] = *std::ranges::max_element(frames);
  }
  eng::Engine::Reset();
}
BENCHMARK(BM_FieldFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
