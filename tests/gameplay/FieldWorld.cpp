/*
 * Builds a playable field for the gameplay tests: real tables, windows and game logic run over
 * silent clips, in-memory records and recording hooks. SetUp resets the shared singletons and
 * installs the replacements, and TearDown takes them out again. A test's chart is written as table
 * text into chartOverride_, which the installed text source consults before the shipped texts, so
 * it must be set before the song is loaded. From there the level loads, the start signal is
 * raised, and tests find tiles, turn lane positions into screen points and read back what hooks
 * and listeners collected.
 */
#include "tests/gameplay/FieldWorld.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/TouchMgr.h"
#include "core/tables/BlockData.h"
#include "core/tables/ChangeData.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ContentTableTextSource.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/ItemData.h"
#include "core/tables/NoteDataManager.h"
#include "core/tables/SceneData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Template.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/AudioClipSource.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelAssets.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PathItem.h"
#include "gameplay/PlayingCom.h"
#include "gameplay/PlayingWnd.h"
#include "gameplay/RegisterFieldComponents.h"
#include "gameplay/Vibration.h"
#include "engine/kernel/Time.h"
#include "engine/sdk/FakeAdMediationSdk.h"
#include "engine/sdk/MainThreadQueue.h"
#include "reskit/ObjectPooler.h"
#include "services/AdMax.h"
#include "services/AdSettings.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "tests/harness/RunWorld.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/widgets/RegisterScrollWidgets.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIItem.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"
#include "ui/window/WindowManager.h"

namespace quor::test {
namespace {

constexpr double kFxSeconds = 0.2;
constexpr const char* kSceneNames[] = {"Game01", "Game02", "Game03"};

// Drops the parsed tables, so that neither a test's own chart nor data read through its text
// source reaches the next test.
void ResetTables() {
  SongDataManager::DestroyInstanceForTest();
  SceneDataManager::DestroyInstanceForTest();
  SkinDataManager::DestroyInstanceForTest();
  ChangeDataManager::DestroyInstanceForTest();
  BlockDataManager::DestroyInstanceForTest();
  ItemDataManager::DestroyInstanceForTest();
  GlobalDataManager::DestroyInstanceForTest();
  NoteDataManager::DestroyInstanceForTest();
}

// Shipped table texts, with a chart replaced where a test gives its own.
class ChartTexts final : public ITableTextSource {
 public:
  // Keeps a reference, not a copy: charts that SetChart adds later are seen at once, but the map
  // must outlive this source.
  explicit ChartTexts(const std::map<std::string, std::string>& charts) : charts_(charts) {}
  std::optional<std::string> LoadText(const std::string& name) const override {
    // Charts are keyed without their suffix, so "Notes/x.txt" and "Notes/x" find the same entry.
    // The shipped texts are asked with the name as it came.
    const std::string key = name.ends_with(".txt") ? name.substr(0, name.size() - 4) : name;
    if (auto found = charts_.find(key); found != charts_.end()) return found->second;
    return content_.LoadText(name);
  }

 private:
  const std::map<std::string, std::string>& charts_;
  ContentTableTextSource content_;
};

// Song clips as long as the shipped song, silent, so that the mixer has nothing to decode.
class ShippedLengthClips final : public AudioClipSource {
 public:
  void LoadSong(const std::string& file, SongLoaded onload) override {
    const auto path = eng::Application::contentPath() / "Songs" / (file + ".mp3");
    // The shipped file is opened only for its length. If it does not load, the callback gets null;
    // either way it is called before LoadSong returns.
    const auto shipped = eng::AudioClip::Load(path.string(), eng::ClipLoad::Stream);
    onload(shipped ? RunWorld::MakeClip(file, shipped->length()) : nullptr);
  }
  std::shared_ptr<eng::AudioClip> LoadFx(const std::string& name) override { return RunWorld::MakeClip(name, kFxSeconds); }
  std::optional<float> DownloadProgress(const std::string&) const override { return std::nullopt; }
};

// Serves level loading from the table texts and from the pool of the current scene; with no pool
// alive, spawning and resetting do nothing.
class PoolAssets final : public LevelAssets {
 public:
  void LoadNotesText(const std::string& path, TextLoaded onload) override {
    onload(ITableTextSource::Current().LoadText(path.ends_with(".txt") ? path.substr(0, path.size() - 4) : path));
  }
  // There is never a task to cancel, because LoadNotesText calls back before it returns.
  void ClearTask() override {}
  void PreSpawn(ResType type, const std::string& name, int count) override {
    if (ObjectPooler* pool = ObjectPooler::Instance()) pool->PreSpawn(type, name, count, false);
  }
  void ResetPool() override {
    if (ObjectPooler* pool = ObjectPooler::Instance()) pool->Reset();
  }
};

}  // namespace

// Starts from a blank state even if an earlier test left something behind. The order matters:
// stores and sources are replaced before the records are initialised and the UI is built, and the
// hooks come last because they attach to live objects.
void FieldWorld::SetUp() {
  GameHarness::SetUp();
  calls_.clear();
  toasts_.clear();
  analytics_.clear();
  hpChanges_.clear();
  results_.clear();
  gameEndings_ = 0;
  chartOverride_.clear();
  reviveWindowOpen = false;
  ads = nullptr;
  fake = nullptr;
  RegisterUiFrameworkComponents();
  RegisterScrollWidgets();
  RegisterFieldComponents();
  // Records go to memory, so a test neither reads nor changes saved preferences. This has to
  // precede InitRecordData below.
  eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  RecordDataMgr::DestroyInstanceForTest();
  GameDataMgr::DestroyInstanceForTest();
  TouchMgr::DestroyInstanceForTest();
  GameClock::DestroyInstanceForTest();
  WindowManager::AllWindows().clear();
  UIItem::DestroyAllPrefabInstance();
  ResetTables();
  ConfigState::isConfigFinish = true;
  LanguageManager::ResetForTest();
  AutoMove::useAutoMove = false;
  LevelManager::startGame = false;
  Vibration::ResetForTest();
  // A fixed seed makes random choices repeat from run to run.
  eng::Random::Seed(1);
  // The source refers to this fixture's map, so TearDown removes it while the fixture still
  // exists.
  ITableTextSource::Use(std::make_unique<ChartTexts>(chartOverride_));
  AudioClipSource::Use(std::make_unique<ShippedLengthClips>());
  LevelAssets::Use(std::make_unique<PoolAssets>());
  RecordDataMgr::Instance()->InitRecordData();

  eng::GameObject* root = eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, "UIRoot"));
  ASSERT_TRUE(root);
  // Loading a song may change the scene; the UI root and the event system must survive that.
  eng::DontDestroyOnLoad(root);
  eng::GameObject* events = eng::GameObject::Create("EventSystem");
  events->AddComponent<eng::EventSystem>();
  eng::DontDestroyOnLoad(events);
  // Each game scene is replaced by a bare one that holds just an object pool, which is what
  // PoolAssets looks for.
  for (const char* name : kSceneNames)
    eng::SceneManager::Register(name, [] { eng::GameObject::Create("Pools")->AddComponent<ObjectPooler>(); });
  // Advances the game clock in the input phase of each frame; the handle is kept so that TearDown
  // can remove the hook.
  clockHook_ = eng::Engine::AddPhaseHook(eng::FramePhase::Input, [] { GameClock::Instance()->Update(); });
  InstallHooks();
}

// Detaches everything that captures this fixture first, then lets the harness tear down its world,
// and only then resets the singletons and replaceable services.
void FieldWorld::TearDown() {
  // GameLogic may already be gone, and its listeners with it, hence the check.
  if (GameLogic* logic = GameLogic::Instance()) {
    logic->OnGameFinish.RemoveListener(listeners_[0]);
    logic->ItemClickResult.RemoveListener(listeners_[1]);
  }
  GameDataMgr::Instance()->OnHpChanged.RemoveListener(listeners_[2]);
  eng::Engine::RemovePhaseHook(clockHook_);
  WindowManager::AllWindows().clear();
  UIItem::DestroyAllPrefabInstance();
  GameHarness::TearDown();
  RunHooks::Reset();
  AutoMove::useAutoMove = false;
  // Work still queued for the main thread must not run in the next test.
  eng::MainThreadQueue::Main().Clear();
  // Replaces the SDK that StartAds handed over, so fake must not be used past this point; SetUp
  // sets it to null again.
  eng::AdMediationSdk::Use(std::make_unique<eng::FakeAdMediationSdk>());
  AdSettings::Use(std::nullopt);
  AnalyticDataHelper::adData = AdAnalticData();
  eng::Time::SetTimeScale(1);
  AudioClipSource::Use(nullptr);
  LevelAssets::Use(nullptr);
  ITableTextSource::Use(nullptr);
  Vibration::ResetForTest();
  ResetTables();
  ConfigState::isConfigFinish = false;
  LevelManager::startGame = false;
  GameDataMgr::DestroyInstanceForTest();
  RecordDataMgr::DestroyInstanceForTest();
  GameClock::DestroyInstanceForTest();
  LanguageManager::ResetForTest();
  eng::Prefs::Use(nullptr);
}

// Windows that the tests need are really opened or imitated, the others only leave their name in
// calls_. All these lambdas capture this, so TearDown must reset the hooks.
void FieldWorld::InstallHooks() {
  RunHooks::Reset();
  RunHooks& hooks = RunHooks::Current();
  // Makes a hook that only notes its name. It keeps the bare pointer, so the name has to be a
  // string literal.
  auto record = [this](const char* name) { return [this, name] { calls_.emplace_back(name); }; };
  RunWindowHooks& w = hooks.windows;
  w.openPlaying = [this] {
    calls_.emplace_back("PlayingWnd.Open");
    GlobalFunc::OpenWnd<PlayingWnd>();
  };
  w.closePlaying = [this] {
    calls_.emplace_back("PlayingWnd.Close");
    if (PlayingWnd::Exist()) PlayingWnd::Instance()->Close();
  };
  w.openPlayGame = record("PlayGameWnd.Open");
  w.closePlayGame = record("PlayGameWnd.Close");
  // The revive window covers the field: a full-screen surface that takes every touch.
  w.openRevive = [this] {
    calls_.emplace_back("ReviveWnd.Open");
    reviveWindowOpen = true;
    eng::GameObject* cover = eng::CreateUIObject("ReviveCover", UIRoot::Instance()->SafeLayer(ECanvasLayer::Popup));
    eng::RectTransform* box = eng::RectOf(cover);
    box->SetAnchorMin({0, 0});
    box->SetAnchorMax({1, 1});
    cover->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0});
  };
  w.closeRevive = [this] {
    calls_.emplace_back("ReviveWnd.Close");
    reviveWindowOpen = false;
    // Removed at once rather than at the end of the frame, so that the cover cannot take a touch
    // that follows straight away.
    if (eng::GameObject* cover = eng::Engine::Find("ReviveCover")) eng::DestroyImmediate(cover);
  };
  w.reviveExists = [this] { return reviveWindowOpen; };
  w.openResult = record("ResultWnd.Open");
  w.openLoading = record("LoadingWnd.Open");
  w.hideLoading = record("LoadingWnd.Hide");
  w.loadingHideWithAlpha = record("LoadingWnd.HideWithAlpha");
  w.openMain = record("MainWnd.Open");
  w.hideMain = record("MainWnd.Hide");
  hooks.analytics.send = [this](const std::string& name, const EventProps& props) { analytics_.emplace_back(name, props); };
  hooks.toast = [this](const std::string& text, float) { toasts_.push_back(text); };

  // The slots are fixed: TearDown removes 0 and 1 from GameLogic and 2 from GameDataMgr.
  listeners_[0] = GameLogic::Instance()->OnGameFinish.AddListener([this](bool) { ++gameEndings_; });
  listeners_[1] = GameLogic::Instance()->ItemClickResult.AddListener([this](int r) { results_.push_back(r); });
  listeners_[2] = GameDataMgr::Instance()->OnHpChanged.AddListener([this](int hp) { hpChanges_.push_back(hp); });
}

// Brings up the ad services on a fake SDK for tests that show a video. Settings and SDK are in
// place before the components are created, and the call returns with a rewarded ad ready.
void FieldWorld::StartAds() {
  eng::MainThreadQueue::Main().Clear();
  AdSettings::Use(AdSettings{});
  auto sdk = std::make_unique<eng::FakeAdMediationSdk>();
  // Taken before the move: the SDK registry owns the object, and fake is just a view of it for
  // scripting outcomes.
  fake = sdk.get();
  eng::AdMediationSdk::Use(std::move(sdk));
  eng::GameObject* object = eng::GameObject::Create("AdsManager");
  eng::DontDestroyOnLoad(object);
  AdMax* network = object->AddComponent<AdMax>();
  ads = object->AddComponent<AdsManager>();
  ads->mainAdn = network;
  Step(2);
  // Goes a tenth of a second past the delay after which ads are prepared.
  StepSeconds(AdsManager::kStartPrepareDelay + 0.1);
  // A failure here ends only this helper; the calling test carries on.
  ASSERT_TRUE(fake->IsRewardedAdReady(rewardedUnit()));
}

const std::string& FieldWorld::rewardedUnit() { return AdSettings::Current().rewardedUnit; }

// Loads a song up to the point where it waits for the player. The window, the stage and the end of
// loading are all awaited, since any one alone could be true too early. False after 2000 frames.
bool FieldWorld::LoadSong(int songId) {
  LevelManager::Instance()->LoadLevel(songId);
  return RunUntil([] {
    return PlayingWnd::Exist() && GameLogic::Instance()->Stage() == GameStage::WaitPlaying && !LevelManager::Instance()->isLoading();
  }, 2000);
}

// Loads the song and then does by hand what a press on the start button sets off, so play is
// running on return.
bool FieldWorld::StartSong(int songId) {
  if (!LoadSong(songId)) return false;
  // The start button: its marker goes, it raises the start, and the play screen starts play.
  if (PlayingCom* com = field(); com && com->buttonForStart) com->buttonForStart->gameObject()->SetActive(false);
  GameLogic::Instance()->OnGameStart.Invoke();
  GameLogic::Instance()->OnGamePlay();
  return true;
}

// Leaves the song waiting at its start with the given notes; with no backgrounds passed, every
// note is marked 0.
bool FieldWorld::LoadChart(int songId, const std::vector<std::array<int, 4>>& notes) {
  return SetChart(songId, notes, {}) && LoadSong(songId);
}

bool FieldWorld::StartChart(int songId, const std::vector<std::array<int, 4>>& notes,
                            const std::vector<int>& backgrounds) {
  // The chart must be stored before loading reads it; an unknown song fails here and nothing is
  // loaded.
  return SetChart(songId, notes, backgrounds) && StartSong(songId);
}

// Writes the notes as the tab-separated text the note table reads. A note {1, 1000, 1000, 1101}
// with background 2 becomes the row 1, 1000, 1000, 1101, 2; notes beyond the end of backgrounds
// get 0.
bool FieldWorld::SetChart(int songId, const std::vector<std::array<int, 4>>& notes,
                          const std::vector<int>& backgrounds) {
  std::ostringstream text;
  text << "Line\tStartTime\tEndTime\tId\tBackground\nLine\tStartTime\tEndTime\tId\tBackground\n";
  for (size_t i = 0; i < notes.size(); ++i) {
    const auto& n = notes[i];
    text << n[0] << "\t" << n[1] << "\t" << n[2] << "\t" << n[3] << "\t" << (i < backgrounds.size() ? backgrounds[i] : 0)
         << "\n";
  }
  const SongData* song = SongDataManager::Instance()->GetItem(songId);
  if (!song) return false;
  chartOverride_["Notes/" + song->Note] = text.str();
  // A chart parsed earlier would hide the new text, so the note table is dropped and built afresh
  // on its next use.
  NoteDataManager::DestroyInstanceForTest();
  return true;
}

bool FieldWorld::RunUntilStage(GameStage stage, int frameLimit) {
  return RunUntil([stage] { return GameLogic::Instance()->Stage() == stage; }, frameLimit);
}

// Runs the game until a tile with this start time exists, so the call may move time on. Null after
// 2000 frames without one.
PathItem* FieldWorld::Tile(int startTime) {
  PathItem* found = nullptr;
  RunUntil([&] {
    // The last match wins, so of several tiles sharing a start time the highest is returned; at
    // equal height it may be either one.
    for (PathItem* t : tiles())
      if (t->noteData.StartTime == startTime) found = t;
    return found != nullptr;
  }, 2000);
  return found;
}

// Null while the play window does not exist, which callers must expect before a song is loaded.
PlayingCom* FieldWorld::field() const {
  if (!PlayingWnd::Exist()) return nullptr;
  return PlayingWnd::Instance()->WndObject()->GetComponent<PlayingCom>();
}

// Ordered from the lowest tile up. The sort is not stable, so tiles of one row come in no fixed
// order. The pointers are a snapshot for the current frame.
std::vector<PathItem*> FieldWorld::tiles() const {
  std::vector<PathItem*> found;
  if (PlayingCom* com = field())
    for (PathItem* tile : com->gameObject()->GetComponentsInChildren<PathItem>(false)) found.push_back(tile);
  std::ranges::sort(found, [](const PathItem* a, const PathItem* b) { return a->Y() < b->Y(); });
  return found;
}

// Scales each axis on its own: on a screen half as wide as the canvas, x = 540 becomes 270.
eng::Vector2 FieldWorld::ToScreen(eng::Vector2 canvas) {
  return {canvas.x * static_cast<float>(eng::Screen::width()) / FieldMetrics::CanvasWidth(),
          canvas.y * static_cast<float>(eng::Screen::height()) / FieldMetrics::CanvasHeight()};
}

eng::Vector2 FieldWorld::LaneAt(int lane, float canvasY) const {
  return ToScreen({FieldMetrics::LaneWidth() * (static_cast<float>(lane) + 0.5f), canvasY});
}

int FieldWorld::called(const std::string& name) const { return static_cast<int>(std::ranges::count(calls_, name)); }

// Matches the event name alone, whatever its properties.
int FieldWorld::sent(const std::string& name) const {
  return static_cast<int>(std::ranges::count_if(analytics_, [&](const auto& e) { return e.first == name; }));
}

}  // namespace quor::test
