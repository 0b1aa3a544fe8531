/*
 * Keeps an app-open ad loaded and shows it on a return to the foreground. Awake starts the first
 * load; a result comes back in OnLoaded, which stores the ad or retries, at once at first and
 * later through Update. Focus and pause are reported to the SDK, whose app-state signal drives
 * OnAppStateChanged; that weighs the time away and pauseOnOther before it calls ShowAdIfAvailable.
 * Closing a shown ad starts the next load.
 */
#include "services/OpenAdManager.h"

#include <exception>

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/WallClock.h"
#include "reskit/NetworkReachability.h"
#include "services/AdSettings.h"
#include "services/AnalyticDataHelper.h"
#include "services/SdkMgr.h"

namespace {

constexpr const char* kNoPage = "noPage";
constexpr int kOpenAdSituation = 9;
constexpr int kOpenAdType = 4;

void Send(Event_DataType type, const eng::OptionalProperties& data) {
  if (SdkMgr* sdk = SdkMgr::Instance()) sdk->SendShuShuEvent(type, data);
}

bool Reachable() {
  if (OpenAdManager::networkReachable) return OpenAdManager::networkReachable();
  return Vantrel::CurrentReachability() != Vantrel::NetworkReachability::NotReachable;
}

}  // namespace

void OpenAdManager::Awake() {
  instance = this;
  eng::DontDestroyOnLoad(gameObject());
  const auto& units = AdSettings::Current().appOpenUnits;
  for (int i = 0; i < kUnitCount; ++i) UNIT_ADARRY[i] = units[i];
  lastDateTime = eng::WallClock::Now();
  LoadAd();
  subscribedTo_ = &eng::AppOpenAdSdk::Current();
  stateListener_ =
      subscribedTo_->appStateChanged.AddListener([this](eng::AppState s) { OnAppStateChanged(s); });
}

void OpenAdManager::OnDestroy() {
  // The current SDK object may differ from the one Awake subscribed to. The stored pointer is then
  // only compared, not dereferenced, as the old object may be gone.
  if (subscribedTo_ == &eng::AppOpenAdSdk::Current())
    subscribedTo_->appStateChanged.RemoveListener(stateListener_);
  subscribedTo_ = nullptr;
  if (instance == this) instance = nullptr;
}

void OpenAdManager::OnApplicationFocus(bool focused) {
  eng::AppOpenAdSdk::Current().ReportFocus(focused);
}
void OpenAdManager::OnApplicationPause(bool paused) {
  eng::AppOpenAdSdk::Current().ReportPause(paused);
}

bool OpenAdManager::CanShowOpenAd() {
  if (RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::IsPlayFirstGame, 0, 0) < 1) return false;
  return !(runStageBlocksOpenAd && runStageBlocksOpenAd());
}

void OpenAdManager::LoadAd() {
  const std::string unit = UNIT_ADARRY[adLoadIndex];
  eng::AppOpenAdSdk::Current().Load(
      unit, eng::ScreenOrientation::Portrait,
      [self = eng::Ref<OpenAdManager>(this)](std::shared_ptr<eng::AppOpenAd> loaded,
                                             std::optional<eng::AdError> error) {
        // The load can finish after this component is destroyed, so the callback tests its Ref
        // before using it.
        if (self) self->OnLoaded(std::move(loaded), error);
      });
}

void OpenAdManager::OnLoaded(std::shared_ptr<eng::AppOpenAd> loaded,
                             const std::optional<eng::AdError>& error) {
  // The unit advances after success and failure alike: indices 0, 1, 2, then 0 again.
  adLoadIndex = (adLoadIndex + 1) % kUnitCount;
  if (error || !loaded) {
    const std::string reason = error ? error->message : "no ad";
    GameLog::Info(eng::Culture::Format("Failed to load the ad. (reason: {0})", reason));
    Send(Event_DataType::ads_request_fail, std::nullopt);
    // Starting from 0, the first three failures find 0, 1 and 2 and reload at once. The fourth
    // finds 3, starts the 10-second wait and resets the count, so the next round again has four
    // tries.
    if (loadedCount <= kImmediateRetries) {
      waitCheckNewAd = false;
      ++loadedCount;
      LoadAd();
    } else {
      checkNewAdTime = eng::WallClock::Now();
      waitCheckNewAd = true;
      loadedCount = 0;
    }
    return;
  }
  ad = std::move(loaded);
  loadTime = eng::WallClock::UtcNow();
  loadedCount = 0;
  waitCheckNewAd = false;
  checkNewAdTime = eng::DateTime::MaxValue();
  Send(Event_DataType::ads_request_success, std::nullopt);
  // The first successful load after launch tries to show at once. The flag drops even if the show
  // is refused, so later ads wait for a return to the foreground.
  if (isLaunchGame) {
    ShowAdIfAvailable();
    isLaunchGame = false;
  }
}

void OpenAdManager::Update() {
  if (!waitCheckNewAd || checkNewAdTime == eng::DateTime::MaxValue()) return;
  if ((eng::WallClock::Now() - checkNewAdTime).TotalSeconds() < kRetryWaitSeconds) return;
  if (!Reachable()) return;
  // Cleared before the load, so a failure reported inside LoadAd can set it again without being
  // overwritten. While the network is unreachable the flag stays set, and the load starts on the
  // first frame that finds a connection.
  waitCheckNewAd = false;
  LoadAd();
}

// step tells the catch block how far the attempt got: 1 an ad exists, 2 it is fresh enough, 3
// showing is allowed, 4 the request event has been sent.
void OpenAdManager::ShowAdIfAvailable() {
  step = 0;
  try {
    if (!ad) return;
    step = 1;
    // An ad loaded at 08:00 UTC can still show at 11:59; at 12:00 this attempt only starts a new
    // load.
    if ((eng::WallClock::UtcNow() - loadTime).TotalHours() >= kMaxAdAgeHours) {
      LoadAd();
      return;
    }
    step = 2;
    if (!CanShowOpenAd() || isShowingAd) return;
    step = 3;
    // Stored before the show because the opened and paid listeners read the same record for their
    // events.
    AnalyticDataHelper::adData = AdAnalticData(kNoPage, kOpenAdSituation, kOpenAdType, 0);
    Send(Event_DataType::ads_request, AnalyticDataHelper::adData.GetPostData());
    step = 4;
    AttachCallbacks();
    ad->Show();
  } catch (const std::exception& e) {
    GameLog::Error("ShowAdIfAvailable step: " + std::to_string(step) + " " + e.what());
  }
}

// An ad that was not closed stays in ad and can come through here again. Clearing first keeps one
// listener per signal, so no event is sent twice.
void OpenAdManager::AttachCallbacks() {
  ad->closed.RemoveAllListeners();
  ad->failedToPresent.RemoveAllListeners();
  ad->opened.RemoveAllListeners();
  ad->impression.RemoveAllListeners();
  ad->paid.RemoveAllListeners();
  const eng::Ref<OpenAdManager> self(this);
  ad->closed.AddListener([self] {
    if (!self) return;
    GameLog::Info("Closed app open ad");
    // Dropped before LoadAd, so a new ad delivered inside that call is not wiped.
    self->ad = nullptr;
    self->isShowingAd = false;
    self->LoadAd();
  });
  ad->failedToPresent.AddListener([](const eng::AdError& error) {
    GameLog::Info(eng::Culture::Format("Failed to present the ad (reason: {0})", error.message));
  });
  ad->opened.AddListener([self] {
    if (!self) return;
    GameLog::Info("Displayed app open ad");
    self->isShowingAd = true;
    Send(Event_DataType::ads_show, AnalyticDataHelper::adData.GetPostData());
  });
  ad->impression.AddListener([] { GameLog::Info("Recorded ad impression"); });
  ad->paid.AddListener([](const eng::AdValue& value) {
    GameLog::Info(eng::Culture::Format("Received paid event. (currency: {0}, value: {1}", value.currencyCode,
                                       value.valueMicros));
    Send(Event_DataType::ads_show_success, AnalyticDataHelper::adData.GetPostData());
  });
}

void OpenAdManager::OnAppStateChanged(eng::AppState state) {
  const bool foreground = state == eng::AppState::Foreground;
  GameLog::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  if (foreground) {
    // After a trip of the game's own, resumeCanShow is false and nothing shows, but intervalTime
    // stays at 10. The next ordinary trip must then last more than 10 seconds: 6 seconds shows
    // nothing and keeps the 10, while 12 seconds tries an ad and sets it to 0.
    if ((eng::WallClock::Now() - lastDateTime).TotalSeconds() > intervalTime && resumeCanShow) {
      ShowAdIfAvailable();
      intervalTime = 0;
    }
  } else {
    lastDateTime = eng::WallClock::Now();
    if (pauseOnOther) {
      resumeCanShow = false;
      intervalTime = kIntervalAfterOwnTrip;
    } else {
      resumeCanShow = true;
    }
  }
  // The mark covers only the next state change, so each trip the game causes must set it anew.
  pauseOnOther = false;
}
