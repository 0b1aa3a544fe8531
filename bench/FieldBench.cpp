// Game logic per frame of a run under auto-play on the densest shipped chart: the field, its tiles,
// the judgement and the run events, without drawing. Set QUOR_SOURCE_DIR to the repository root.
// Reports the median and the 99th percentile of the frame times over the whole song.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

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

constexpr int kDensestSong = 11005;
constexpr float kFrame = 1.0f / 61;
constexpr int kSilentRate = 4000;
// 24400 frames, which is 400 seconds of game time at this frame length; it bounds a run that never
// leaves the playing stage.
constexpr int kFrameLimit = 61 * 400;

// The run as the level loader leaves it: rows, chart, a silent clip of the song's length, the game
// scene with its pool, then the start button.
bool StartRun(eng::HeadlessBackend& backend) {
  const SongData* song = SongDataManager::Instance()->GetItem(kDensestSong);
  if (!song) return false;
  GameDataMgr& data = *GameDataMgr::Instance();
  // The run gets its own copies of the table rows, so changes made to them during play do not
  // reach the tables.
  data.playSongData = std::make_shared<SongData>(*song);
  const SceneData* scene = SceneDataManager::Instance()->GetItem(song->Scene.front());
  const SkinData* skin = SkinDataManager::Instance()->GetItem(1);
  // A missing skin leaves the theme null as well, so the check below covers both.
  const ChangeData* theme = skin ? ChangeDataManager::Instance()->GetItem(skin->BgId.front()) : nullptr;
  if (!scene || !theme) return false;
  data.sceneData = std::make_shared<const SceneData>(*scene);
  data.skinData = std::make_shared<const SkinData>(*skin);
  data.SetChangeData(std::make_shared<const ChangeData>(*theme));
  data.songNoteData = NoteDataManager::Instance()->Load("Notes/" + song->Note + ".txt");
  if (!data.songNoteData) return false;
  // Opened only for its length; the samples that play are the silent ones below.
  const auto shipped = eng::AudioClip::Load((eng::Application::contentPath() / "Songs" / (song->File + ".mp3")).string(),
                                            eng::ClipLoad::Stream);
  if (!shipped) return false;
  // One channel at a low rate keeps the clip small: a song of 180 seconds takes 720,000 samples.
  std::vector<float> silence(static_cast<size_t>(shipped->length() * kSilentRate));
  AudioMgr::Instance()->mainAudioPlayer().SetClip(eng::AudioClip::FromSamples(song->File, std::move(silence), 1, kSilentRate));

  // The scene must be registered before it is loaded by name. It holds nothing but the object
  // pooler.
  eng::SceneManager::Register(scene->Name, [] { eng::GameObject::Create("Pools")->AddComponent<ObjectPooler>(); });
  eng::SceneManager::LoadScene(scene->Name);
  // Gives the loaded scene a frame of its own before the assets are preloaded, and the step after
  // GameStart does the same before play begins.
  backend.Step(1);
  LevelManager::Instance()->PreloadGameAssets();
  GameLogic::Instance()->GameStart();
  backend.Step(1);
  GameLogic::Instance()->OnGamePlay();
  // The playing window is opened by the openPlaying hook, so the caller must set that hook first,
  // or this answers false.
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
    // Needed before StartRun, which takes the playing window's presence as the sign that the run
    // began.
    RunHooks::Current().windows.openPlaying = [] { GlobalFunc::OpenWnd<PlayingWnd>(); };
    eng::GameObject* root = eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, "UIRoot"));
    eng::DontDestroyOnLoad(root);
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    // The game's clock is moved on by this hook in the input phase of each step. The handle is
    // kept so that the hook can be removed after the song.
    const int clock = eng::Engine::AddPhaseHook(eng::FramePhase::Input, [] { GameClock::Instance()->Update(); });

    eng::HeadlessBackend backend(kFrame);
    if (!StartRun(backend)) {
      state.SkipWithError("the run did not start");
      break;
    }
    std::vector<double> frames;
    // The song decides how many frames there are: the loop ends when the game leaves the playing
    // stage, or at the limit.
    for (int i = 0; i < kFrameLimit && GameLogic::Instance()->Stage() == GameStage::GamePlaying; ++i) {
      const auto start = std::chrono::steady_clock::now();
      backend.Step(1);
      // The clock is read before the value is stored, so growth of the vector is not counted in
      // the frame.
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    eng::Engine::RemovePhaseHook(clock);
    // The figures below are picked by position, so the times must be in ascending order.
    std::ranges::sort(frames);
    // Without a single frame there is nothing to index, so the counters are left out.
    if (frames.empty()) continue;
    state.counters["frames"] = static_cast<double>(frames.size());
    // Shows whether auto-play really hit tiles; the frame times mean little for a run that scored
    // nothing.
    state.counters["score"] = GameDataMgr::Instance()->Score();
    state.counters["median_ms"] = frames[frames.size() / 2];
    // The index stays below the size for any count above zero: 1000 frames give 990, a single
    // frame gives 0.
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["max_ms"] = frames.back();
  }
  eng::Engine::Reset();
}
// One iteration is a whole song, so the library's own time covers set-up and every frame together.
// The cost of a frame is in the counters.
BENCHMARK(BM_FieldFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
