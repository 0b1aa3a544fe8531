/*
 * Fills the hook table of start-up with the game's real managers, windows and services. Game()
 * only stores callables, so building the table starts nothing; the work happens when the boot
 * object calls a hook. Current() keeps one process-wide table that begins as Game()'s, and Use()
 * overwrites it. GameMain copies that table in Awake, so a replacement has to be in place before
 * the boot object wakes.
 */
#include "core/boot/BootServices.h"

#include <memory>
#include <utility>

#include "Debuger/GameLog.h"
#include "core/PlayCountry.h"
#include "core/PreformanceUtil.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/TouchMgr.h"
#include "core/boot/GameMain.h"
#include "core/boot/KitOutlets.h"
#include "core/boot/SeamWiring.h"
#include "core/tables/ContentTableTextSource.h"
#include "core/tables/SongDataManager.h"
#include "core/tables/TableSeams.h"
#include "engine/device/HostActivity.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "reskit/BuiltinSprites.h"
#include "reskit/ResourceManager.h"
#include "reskit/VersionMgr.h"
#include "screens/LoadingWnd.h"
#include "screens/MainWnd.h"
#include "services/AdRevenue.h"
#include "services/AdServices.h"
#include "services/AdSettings.h"
#include "services/GameLocalNotification.h"
#include "services/AnalyticsCatalogue.h"
#include "services/DesktopRemoteConfigSetup.h"
#include "services/SdkMgr.h"
#include "ui/effects/ClickEffectHandler.h"
#include "ui/localisation/LanguageManager.h"
#include "gameplay/PausePage.h"
#include "gameplay/PlayGameWnd.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"

namespace {

constexpr const char* kEventSystemName = "EventSystem";

void InstallStore() {
  const auto file = eng::Application::persistentDataPath() / eng::kPrefsFileName;
  std::unique_ptr<eng::SqliteStore> store = eng::SqliteStore::Open(file);
  if (!store) {
    // Records then last this process only; the player keeps playing.
    eng::Log::Error("the settings store cannot be opened at " + file.string() + "; records are not kept");
    return;
  }
  eng::Prefs::Use(std::move(store));
}

// The UI root under the boot object; the pointer dispatcher and the touch feedback kept beside it.
void InitUIRoot(GameMain& host) {
  // The objects made below hang under the boot object, which Start has already marked to survive
  // scene loads, so they are kept along with it.
  eng::GameObject* boot = host.gameObject();
  if (const auto prefab = UIPrefabLoader::Load(ResType::uiWnd, UIRoot::kTemplateName)) {
    eng::Instantiate(*prefab, boot);
  } else {
    eng::Log::Error("GameMain: the UI root template is missing");
  }
  // The root is looked up through Instance(), so a missing root skips this step, and the existence
  // test prevents a second set of common components.
  if (UIRoot* root = UIRoot::Instance(); root && !root->CommonComponentExists()) root->CreateCommonComponent();
  if (!eng::EventSystem::current()) eng::GameObject::Create(kEventSystemName, boot)->AddComponent<eng::EventSystem>();
  if (!eng::Engine::FindObjectOfType<ClickEffectHandler>())
    eng::GameObject::Create("ClickEffectHandler", boot)->AddComponent<ClickEffectHandler>();
}

// Removes itself once raised, as the boot object asks for one answer.
void StartVersionCheck(std::function<void()> done) {
  VersionMgr* check = VersionMgr::Instance();
  // The listener needs its own id to remove itself, but AddListener returns the id only after the
  // lambda is built. Both therefore share one heap-held id, filled in by the assignment; a copy
  // captured by value would stay unset.
  auto id = std::make_shared<eng::ListenerId>();
  *id = check->OnVersionFinish.AddListener([id, done = std::move(done)] {
    VersionMgr::Instance()->OnVersionFinish.RemoveListener(*id);
    done();
  });
  // Started only after the listener is in place, so a check that ends within this call is still
  // heard.
  check->StartVersionCheck();
}

// A null or empty song table gives 0, which OpenFirstScreen takes as no tutorial; if the first
// row's SongId is 12, the result is 12.
int TutorialSongId() {
  const auto rows = SongDataManager::Instance()->GetAllItem();
  return rows && !rows->empty() ? rows->front().SongId : 0;
}

}  // namespace

BootServices BootServices::Game() {
  BootServices s;
  s.installStore = InstallStore;
  s.installKitOutlets = KitOutlets::Install;
  s.installSprites = InstallBuiltinSprites;
  s.installSdks = [] {
    AdSettings::Current().InstallDesktopSdks();
    UseDesktopRemoteConfig();
    StartAdServices();
  };
  s.connectSeams = SeamWiring::Connect;
  // Besides asking for the manager, this hook registers the search window's components and sets
  // the file-drop handler.
  s.createDIYMgr = SeamWiring::ConnectOwnSongs;
  s.initUIRoot = InitUIRoot;
  s.openLoadingWnd = [] { GlobalFunc::OpenWnd<LoadingWnd>(); };
  s.setTargetFrameRate = eng::Application::SetTargetFrameRate;
  s.startVersionCheck = StartVersionCheck;
  s.loadAllConfig = [](std::function<void()> finish) { ResourceManager::Instance()->LoadAllConfig(std::move(finish)); };
  s.initTouch = [] { TouchMgr::Instance(); };
  s.useShippedConfig = [] { ITableTextSource::Use(std::make_unique<ContentTableTextSource>()); };
  s.connectTablesToRecords = [] {
    TableSeams::ConnectToRecords();
    SdkMgr::ConnectToRecords();
  };
  s.initRecordData = [] { RecordDataMgr::Instance()->InitRecordData(); };
  s.initLanguage = LanguageManager::Init;
  s.setPlayCountry = PlayCountry::StoreOnce;
  s.initSdk = [] { SdkMgr::Instance()->InitSdk(); };
  s.loadRevenueThresholds = [] { AdRevenue::Instance()->LoadThresholdTable(); };
  s.sendAppsFlyerEvent = [](const std::string& event) { SdkMgr::Instance()->SendEventAppsFlyer(event, std::nullopt); };
  s.silenceGameLog = [] { GameLog::DebugLevel = EDebugLevel::Exception; };
  s.memorySize = [] { return eng::HostActivity::Current().GetSystemMemorySize(); };
  s.setDeviceTier = [](PerformanceLevel level) {
    GameDataMgr::Instance()->pLevel = level;
    // The tier is a function that reads pLevel at each call, so a later change of pLevel is seen
    // without setting the tier again.
    PreformanceUtil::deviceTier = [] { return GameDataMgr::Instance()->pLevel; };
  };
  s.initNotification = [] {
    if (GameLocalNotification* reminders = GameMain::Instance() ? GameMain::Instance()->notification() : nullptr)
      reminders->Init();
  };
  s.loadingShowFlag = [] {
    if (LoadingWnd::Exist()) LoadingWnd::Instance()->ShowFlag();
  };
  s.tutorialSongId = TutorialSongId;
  s.guideFinished = [] { return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::IsGuideFinish, 0, 0) != 0; };
  s.loadLevel = [](int songId) { LevelManager::Instance()->LoadLevel(songId); };
  s.openHome = [] {
    if (LoadingWnd::Exist()) LoadingWnd::Instance()->Hide();
    GlobalFunc::OpenWnd<MainWnd>();
  };
  s.sendEnterGame = [](const std::string& page) {
    SdkMgr::Instance()->SendShuShuEvent(Event_DataType::enter_game_success, page);
  };
  // Only a run in progress has a stage worth pausing; no run object means home.
  s.runStage = [] {
    const GameLogic* run = eng::Engine::FindObjectOfType<GameLogic>();
    // The plain integer is compared with GameMain's stage constants; 0 matches neither 2 nor 256,
    // so a focus loss at home pauses nothing.
    return run ? static_cast<int>(run->Stage()) : 0;
  };
  s.pausePageOn = [] { return PausePage::pausePageOn; };
  s.playScreenOpen = [] { return PlayGameWnd::Exist(); };
  s.pressPause = [] {
    if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->OnPauseBtnClick();
  };
  return s;
}

// Returned by reference, so a single hook can be set in place; Game() leaves setLaneKeyHeight
// empty, and the boot object skips it unless it is filled before Awake.
BootServices& BootServices::Current() {
  static BootServices current = Game();
  return current;
}

// Replaces the whole table, so a hook left empty in the argument stays empty and does not fall
// back to Game()'s.
void BootServices::Use(BootServices services) {
  Current() = std::move(services);
}
