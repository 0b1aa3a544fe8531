/*
 * Drives start-up through the hooks copied from BootServices. Awake installs the outlets, Start
 * opens the loading window and begins the version check, and the check's callback leads to
 * OnGameInit, which requests the configuration and launches the StartGame routine. That routine
 * polls the shared flag ConfigState::isConfigFinish, initialises the services in one frame and
 * opens the first screen after a delay. Update ticks GameClock, and a focus loss can pause a run.
 */
#include "core/boot/GameMain.h"

#include "core/DeviceTier.h"
#include "core/GameClock.h"
#include "core/ConfigId.h"
#include "core/tables/ConfigState.h"
#include "core/tables/GlobalDataManager.h"
#include "services/GameLocalNotification.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"

namespace {

// Calling an empty std::function throws, so the test is what makes a hook optional. The arguments
// are evaluated even when the hook is empty.
template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

bool GameMain::isConfigFinish() const {
  return ConfigState::isConfigFinish;
}

GameLocalNotification* GameMain::notification() const {
  return static_cast<GameLocalNotification*>(notification_.Get());
}

void GameMain::Awake() {
  msInstance = this;
  GameLocalNotification* reminders = GetComponent<GameLocalNotification>();
  if (!reminders) eng::Log::Error("GameMain: the boot object carries no GameLocalNotification");
  notification_ = eng::Ref<eng::Component>(reminders);
  services_ = BootServices::Current();
  Call(services_.installStore);
  Call(services_.installKitOutlets);
  Call(services_.installSprites);
  Call(services_.installSdks);
  Call(services_.connectSeams);
}

void GameMain::OnDestroy() {
  // Only the registered object clears the reference, so destroying an older boot object leaves a
  // newer one registered.
  if (msInstance.Get() == this) msInstance.Reset();
}

void GameMain::Start() {
  eng::DontDestroyOnLoad(gameObject());
  // The culture is en-US for the whole process already: eng::Culture formats every number and
  // date the game writes, and the global C++ locale is never touched.
  InitUIRoot();
  Call(services_.openLoadingWnd);
  Call(services_.setTargetFrameRate, kStartFrameRate);
  // The check may end after the boot object is gone; the reference then gives null and nothing
  // starts.
  eng::Ref<GameMain> self(this);
  Call(services_.startVersionCheck, [self] {
    if (GameMain* boot = self.Get()) boot->OnGameInit();
  });
}

void GameMain::InitUIRoot() {
  Call(services_.initUIRoot, *this);
}

void GameMain::OnGameInit() {
  // The check raises its event again when a late server answer arrives; start-up runs once.
  if (gameInitDone_) return;
  gameInitDone_ = true;
  // If the load finishes within this call, the flag is already true when StartGame first tests it,
  // and the wait loop is skipped.
  Call(services_.loadAllConfig, [] { ConfigState::isConfigFinish = true; });
  Call(services_.initTouch);
  StartRoutine(StartGame());
}

eng::Routine GameMain::StartGame() {
  // A wait that begins at 2.5 s of real time is given up at the first frame at or past 12.5 s.
  const double waitEnds = eng::Time::realtimeSinceStartup() + kConfigWaitSeconds;
  while (!isConfigFinish()) {
    if (eng::Time::realtimeSinceStartup() >= waitEnds) {
      eng::Log::Error("GameMain: the configuration texts did not load within 10 s; starting with the shipped texts");
      Call(services_.useShippedConfig);
      ConfigState::isConfigFinish = true;
      break;
    }
    co_await eng::NextFrame{};
  }
  InitialiseServices();
  co_await eng::WaitSeconds{kFirstScreenDelay};
  OpenFirstScreen();
  Call(services_.createDIYMgr);
  started_ = true;
}

// One frame, in this order: records before anything that reads them, the log silenced only after
// the analytics start-up has reported.
void GameMain::InitialiseServices() {
  Call(services_.connectTablesToRecords);
  Call(services_.initRecordData);
  Call(services_.initLanguage);
  SetPlayCountry();
  Call(services_.initSdk);
  Call(services_.loadRevenueThresholds);
  Call(services_.sendAppsFlyerEvent, std::string(kAppOpenedEvent));
  Call(services_.silenceGameLog);
  CalcMemorySize(services_.memorySize ? services_.memorySize() : 0);
  Call(services_.initNotification);
  Call(services_.loadingShowFlag);
  Call(services_.setLaneKeyHeight, GlobalDataManager::Instance()->GetConfigValue(ConfigId::TouchLineHeight));
}

void GameMain::SetPlayCountry() {
  Call(services_.setPlayCountry);
}

void GameMain::CalcMemorySize(int size) {
  const DeviceTier::Choice choice = DeviceTier::CalcMemorySize(size);
  Call(services_.setDeviceTier, choice.level);
  // Start has already asked for 61, so a chosen rate of 61 makes no call and a different rate
  // makes one.
  if (choice.targetFrameRate != kStartFrameRate) Call(services_.setTargetFrameRate, choice.targetFrameRate);
}

void GameMain::OpenFirstScreen() {
  // With the guide unfinished and tutorial song 12, level 12 loads and "prepare" is reported; a
  // tutorial of 0, or a missing guideFinished hook, leads home with "main".
  const int tutorial = services_.tutorialSongId ? services_.tutorialSongId() : 0;
  const bool guideFinished = !services_.guideFinished || services_.guideFinished();
  if (!guideFinished && tutorial != 0 && services_.loadLevel) {
    services_.loadLevel(tutorial);
    Call(services_.sendEnterGame, std::string(kPagePrepare));
  } else {
    Call(services_.openHome);
    Call(services_.sendEnterGame, std::string(kPageMain));
  }
}

void GameMain::Update() {
  GameClock::Instance()->Update();
}

void GameMain::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || !services_.runStage || !services_.pressPause) return;
  const int stage = services_.runStage();
  if (stage != kStageGamePlaying && stage != kStageGoldDown) return;
  // A missing pausePageOn hook counts as no pause page, while a missing playScreenOpen hook counts
  // as a closed screen and stops the pause.
  if (services_.pausePageOn && services_.pausePageOn()) return;
  if (!services_.playScreenOpen || !services_.playScreenOpen()) return;
  services_.pressPause();
}
