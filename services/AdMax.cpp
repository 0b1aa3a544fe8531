/*
 * Turns the ad front's show and load calls into mediation SDK calls, and the SDK's callbacks into
 * analytics events, game pauses and notices to AdsManager. Init sets up the SDK, and Subscribe
 * routes its signals to the handlers until OnDestroy detaches them. A full-screen show raises a
 * pending counter in BeginShow, and the matching failure or close handler lowers it through
 * EndShow. Failed loads go through ScheduleRetry, while paid impressions end in UpdatePaidEvent.
 * The placement events are built from AnalyticDataHelper::adData, so they depend on what the
 * caller stored there.
 */
#include "services/AdMax.h"

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/WallClock.h"
#include "services/AdRevenue.h"
#include "services/AdSettings.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "services/FirebaseSDK.h"
#include "services/OpenAdManager.h"
#include "services/ReviveMgr.h"
#include "services/SdkMgr.h"

namespace {

eng::AdMediationSdk& Sdk() {
  return eng::AdMediationSdk::Current();
}

// An event raised while no SdkMgr exists is dropped, not queued.
void SendAdEvent(Event_DataType type, const eng::Properties& data) {
  if (SdkMgr* sdk = SdkMgr::Instance()) sdk->SendShuShuEvent(type, data);
}

// A day without a value reads as 0, so its first call stores 1.
void AddDailyInt(std::string_view key) {
  auto* records = RecordDataMgr::Instance();
  records->SetRecordDataForDayInt(key, records->GetRecordDataForDayInt(key, 0) + 1);
}

// Interstitials stamp this when displayed, rewarded videos when closed, so the record holds the
// latest of either kind.
void StorePrepareAdiTime() {
  RecordDataMgr::Instance()->SetRecordDataStr(
      RecordKey::PrepareAdiTime, eng::Culture::Format(AdMax::kPrepareAdiTimeFormat, eng::WallClock::Now()),
      0);
}

void SetPauseOnOther(bool on) {
  if (OpenAdManager* openAds = OpenAdManager::Instance()) openAds->pauseOnOther = on;
}

// Subscribes and remembers how to unsubscribe.
template <class... Args, class F>
std::function<void()> Listen(eng::Signal<Args...>& signal, F&& listener) {
  // The returned function holds the signal by reference, so it must not be called once the
  // signal's owner is gone; OnDestroy checks for that.
  const eng::ListenerId id = signal.AddListener(std::forward<F>(listener));
  return [&signal, id] { signal.RemoveListener(id); };
}

}  // namespace

const std::string& AdMaxType::Reward_Android() {
  return AdSettings::Current().rewardedUnit;
}
const std::string& AdMaxType::Interstitial_android() {
  return AdSettings::Current().interstitialUnit;
}
const std::string& AdMaxType::Banner_Android() {
  return AdSettings::Current().bannerUnit;
}

void AdMax::Init() {
  eng::AdMediationSdk& sdk = Sdk();
  // IsInitialized covers an SDK that has finished starting; subscribedTo_ covers one this
  // component has started but that has not reported back yet. Without the second test a repeated
  // Init would attach a second set of listeners and overwrite unsubscribe_, leaving the first set
  // impossible to remove.
  if (sdk.IsInitialized() || subscribedTo_ == &sdk) {
    GameLog::Error("[AdMax] the ad SDK is initialised already; Init is not run again");
  } else {
    sdk.SetSdkKey(AdSettings::Current().sdkKey);
    sdk.Initialize();
    Subscribe(sdk);
    if (hasBanner) {
      sdk.CreateBanner(AdMaxType::Banner_Android(), eng::BannerPosition::BottomCenter);
      sdk.SetBannerExtraParameter(AdMaxType::Banner_Android(), kBannerAdaptiveKey, "true");
      sdk.SetBannerBackgroundColor(AdMaxType::Banner_Android(), eng::Color::Black());
    }
    // The hook captures no component: it calls a static method that fetches the current SDK, so it
    // stays valid after this AdMax is destroyed.
    FirebaseSDK::InitInstanceIdForSdk = [](const std::string& id) { InitInstanceIdForSdk(id); };
  }
  // Runs after both branches above, so a refused Init starts the revenue reporting too.
  if (startRevenueReporting)
    startRevenueReporting();
  else
    AdRevenue::Instance()->LoadThresholdTable();  // also starts the refresh
}

void AdMax::Subscribe(eng::AdMediationSdk& sdk) {
  subscribedTo_ = &sdk;
  eng::AdMediationCallbacks& cb = sdk.callbacks;
  using S = const std::string&;
  using I = const eng::AdInfo&;
  using E = const eng::AdError&;
  unsubscribe_ = {
      Listen(cb.interstitialClicked, [this](S, I) { OnInterstitialClicked(); }),
      Listen(cb.interstitialLoaded, [this](S, I) { OnInterstitialLoaded(); }),
      Listen(cb.interstitialLoadFailed, [this](S, E e) { OnInterstitialLoadFailed(e); }),
      Listen(cb.interstitialDisplayFailed, [this](S, E e, I) { OnInterstitialDisplayFailed(e); }),
      Listen(cb.interstitialHidden, [this](S, I) { OnInterstitialHidden(); }),
      Listen(cb.interstitialDisplayed, [this](S, I) { OnInterstitialDisplayed(); }),
      Listen(cb.rewardedLoaded, [this](S, I) { OnRewardedLoaded(); }),
      Listen(cb.rewardedLoadFailed, [this](S, E e) { OnRewardedLoadFailed(e); }),
      Listen(cb.rewardedDisplayFailed, [this](S, E e, I) { OnRewardedDisplayFailed(e); }),
      Listen(cb.rewardedDisplayed, [this](S, I) { OnRewardedDisplayed(); }),
      Listen(cb.rewardedClicked, [this](S, I) { OnRewardedClicked(); }),
      Listen(cb.rewardedHidden, [this](S, I) { OnRewardedHidden(); }),
      Listen(cb.rewardedReceivedReward, [this](S, const eng::AdReward&, I) { OnRewardReceived(); }),
      Listen(cb.bannerLoaded,
             [](S unit, I) { GameLog::Info("[AdsManager] On Banner Ad Load Event " + unit); }),
      Listen(cb.bannerLoadFailed,
             [](S unit, E e) {
               GameLog::Info("[AdsManager] On Banner Ad Load Failed Event " + unit + " error " + e.message);
             }),
      Listen(cb.interstitialRevenuePaid, [this](S unit, I info) { OnRevenuePaid(unit, info, true); }),
      Listen(cb.rewardedRevenuePaid, [this](S unit, I info) { OnRevenuePaid(unit, info, true); }),
      Listen(cb.bannerRevenuePaid, [this](S unit, I info) { OnRevenuePaid(unit, info, false); }),
      Listen(cb.sdkInitialized,
             [this](const eng::AdSdkConfiguration&) {
               initialized = true;
               GameLog::Info("[AdMax] SDK initialised");
             }),
  };
}

void AdMax::OnDestroy() {
  // The SDK outlives this component; a replaced SDK took its listeners with it.
  if (subscribedTo_ == &Sdk())
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
  unsubscribe_.clear();
  subscribedTo_ = nullptr;
}

// ---- AdNetwork ----

void AdMax::cacheAdVideo() {
  GameLog::Info("[AdMax] load rewarded " + AdMaxType::Reward_Android());
  Sdk().LoadRewardedAd(AdMaxType::Reward_Android());
}

void AdMax::showAdVideo() {
  showAdVideo(AdMaxType::Reward_Android());
}

void AdMax::showAdVideo(const std::string& adUnit) {
  GameLog::Info("[AdMax] showAdVideo " + adUnit);
  // Counted before the SDK call, so a display failure raised from inside it finds a pending show
  // to end.
  BeginShow(pendingRewarded_);
  const AdsManager* ads = AdsManager::Instance();
  Sdk().ShowRewardedAd(AdMaxType::Reward_Android(), ads ? std::string(AdTypeName(ads->rewardType)) : "");
}

bool AdMax::isAdVideoAvailable() {
  const bool ready = Sdk().IsRewardedAdReady(AdMaxType::Reward_Android());
  GameLog::Info("[AdMax] rewarded " + AdMaxType::Reward_Android() + " ready: " + (ready ? "True" : "False"));
  return ready;
}

bool AdMax::isInterstitialVideoAvailable() {
  return Sdk().IsInterstitialReady(AdMaxType::Interstitial_android());
}

void AdMax::cacheInterstitialVideo() {
  GameLog::Info("[AdMax] load interstitial " + AdMaxType::Interstitial_android());
  Sdk().LoadInterstitial(AdMaxType::Interstitial_android());
}

void AdMax::showInterstitialVideo() {
  const AdsManager* ads = AdsManager::Instance();
  Sdk().ShowInterstitial(AdMaxType::Interstitial_android(),
                         ads ? std::string(AdTypeName(ads->interstitialType)) : "");
  BeginShow(pendingInterstitial_);
}

void AdMax::showBanner() {
  bannerCount = std::max(0, bannerCount + 1);
  Sdk().ShowBanner(AdMaxType::Banner_Android());
}

void AdMax::hideBanner() {
  // Calls nest: after two shows and one hide the count is 1 and the banner stays up; the second
  // hide brings it to 0 and hides it. A surplus hide is held at 0, so it cannot cancel out the
  // next show.
  bannerCount = std::max(0, bannerCount - 1);
  if (bannerCount == 0) Sdk().HideBanner(AdMaxType::Banner_Android());
}

void AdMax::showDebugView() {
  Sdk().SetVerboseLogging(true);
  Sdk().ShowMediationDebugger();
}

void AdMax::InitInstanceIdForSdk(const std::string& appInstanceId) {
  // An empty id leaves the SDK's user id as it is.
  if (appInstanceId.empty()) return GameLog::Warn("[AdMax] no app-instance id to use as the ad user id");
  GameLog::Info("[AdMax] app-instance id " + appInstanceId);
  Sdk().SetUserId(appInstanceId);
}

void AdMax::UpdatePaidEvent(const std::string& adUnit, const eng::AdInfo& info) {
  if (paidEventHandler) return paidEventHandler(adUnit, info);
  GameLog::Info("[AdMax] paid impression on " + adUnit + ": " + eng::Culture::ToString(info.revenue));
  AdRevenue::Instance()->UpdatePaidEvent(info.revenue);
}

// ---- pause and back-off ----

void AdMax::BeginShow(int& pending) {
  // pending is one of the two counters that pendingShows adds up, so this test must come before
  // the increment; after it the sum would be at least 1 and the game would never pause.
  if (pendingShows() == 0)
    if (AdsManager* ads = AdsManager::Instance()) ads->ToggleGameActivities(false);
  ++pending;
}

void AdMax::EndShow(int& pending, const char* kind) {
  // A stray end, such as a second close of one show, must stop here: a counter below zero could
  // bring the sum to 0 while an ad of the other kind is still up. With both counters at 1, the
  // first close leaves a sum of 1 and the game stays paused; the second leaves 0 and resumes it.
  if (pending == 0)
    return GameLog::Warn(std::string("[AdMax] end of a ") + kind + " ad that was never shown");
  --pending;
  if (pendingShows() == 0)
    if (AdsManager* ads = AdsManager::Instance()) ads->ToggleGameActivities(true);
}

void AdMax::ScheduleRetry(int& attempt, void (AdMax::*load)()) {
  // The counter advances first, so the first failure turns 0 into 1 and waits 1 << 1 = 2 seconds.
  // Further failures wait 4, 8, 16, 32 and 64 seconds; the seventh in a row wraps to 1 and waits 2
  // seconds again. A successful load sets the counter back to 0.
  attempt = NextRetryAttempt(attempt);
  StartRoutine(RetryAfter(RetryDelaySeconds(attempt), load));
}

// Real time: a game paused under another ad still reloads.
eng::Routine AdMax::RetryAfter(float seconds, void (AdMax::*load)()) {
  co_await eng::WaitRealSeconds{seconds};
  (this->*load)();
}

void AdMax::SendFailEvent(const std::string& message) {
  // The placement is read when the failure arrives, not when the load began, so a failed
  // background reload is reported under the last placement filled in.
  const AdAnalticData& data = AnalyticDataHelper::adData;
  if (data.ContainsData()) SendAdEvent(Event_DataType::ads_request_fail, data.GetPostData(message));
}

// ---- interstitial callbacks ----

void AdMax::OnInterstitialClicked() {
  GameLog::Info("插屏 InterstitialAdClickedEvent");
  if (AdsManager* ads = AdsManager::Instance()) ads->InterstitialAdClickedEvent();
}

void AdMax::OnInterstitialLoaded() {
  retryInterAttempt = 0;
  // AdsManager keeps an interstitial retry counter of its own, which goes back to 0 together with
  // this one.
  if (AdsManager* ads = AdsManager::Instance()) ads->retryInterAttempt = 0;
  GameLog::Info("插屏 OnInterstitialLoadedEvent");
}

void AdMax::OnInterstitialLoadFailed(const eng::AdError& error) {
  ScheduleRetry(retryInterAttempt, &AdMax::LoadInterstitial);
  GameLog::Info("插屏 OnInterstitialFailedEvent");
  SendFailEvent(error.message);
}

void AdMax::OnInterstitialDisplayFailed(const eng::AdError& error) {
  EndShow(pendingInterstitial_, "interstitial");
  // Reloads at once; the back-off begins only if this load fails as well.
  LoadInterstitial();
  GameLog::Info("插屏 InterstitialFailedToDisplayEvent");
  SendFailEvent(error.message);
}

void AdMax::OnInterstitialHidden() {
  // The show is ended before AdsManager hears of the close, so its handler runs with the game
  // already resumed, unless another full-screen ad is pending.
  EndShow(pendingInterstitial_, "interstitial");
  if (AdsManager* ads = AdsManager::Instance()) ads->InterstitialAdClosedEvent();
  GameLog::Info("插屏 OnInterstitialDismissedEvent");
}

void AdMax::OnInterstitialDisplayed() {
  // Without ad info for the unit the handler stops here: no events, no daily count and no time
  // stamp.
  if (!Sdk().GetAdInfo(AdMaxType::Interstitial_android())) return GameLog::Error("检查插屏ID：");
  const eng::Properties data = AnalyticDataHelper::adData.GetPostData();
  SendAdEvent(Event_DataType::ads_request_success, data);
  SendAdEvent(Event_DataType::ads_show, data);
  AddDailyInt(RecordKey::ADIDailyCount);
  StorePrepareAdiTime();
  const AdsManager* ads = AdsManager::Instance();
  // With no AdsManager the type falls back to UnlockSong, which matches neither branch below.
  const AdType type = ads ? ads->interstitialType : AdType::UnlockSong;
  if (type == AdType::TagChanged) {
    RecordDataMgr::Instance()->SetRecordDataForDayInt(RecordKey::MainTagChangedShowAd, 1);
  } else if (type == AdType::Revive && RecordDataMgr::Instance()->gameChannel == ReviveMgr::kTestGroup) {
    SendAdEvent(Event_DataType::show_reviveadi,
                eng::Properties{{"ReviveWill", ReviveMgr::Instance()->WillRevive()}});
  }
  SetPauseOnOther(false);
}

// ---- rewarded callbacks ----

void AdMax::OnRewardedLoaded() {
  retryRewardAttempt = 0;
}

void AdMax::OnRewardedLoadFailed(const eng::AdError& error) {
  ScheduleRetry(retryRewardAttempt, &AdMax::LoadRewardedAd);
  SendFailEvent(error.message);
}

void AdMax::OnRewardedDisplayFailed(const eng::AdError& error) {
  GameLog::Info("OnRewardedAdFailedToDisplayEvent");
  EndShow(pendingRewarded_, "rewarded");
  LoadRewardedAd();
  if (AdsManager* ads = AdsManager::Instance()) ads->RewardedVideoAdShowFailedEvent(error.message);
  SendFailEvent(error.message);
}

void AdMax::OnRewardedDisplayed() {
  const eng::Properties data = AnalyticDataHelper::adData.GetPostData();
  SendAdEvent(Event_DataType::ads_request_success, data);
  SendAdEvent(Event_DataType::ads_show, data);
}

void AdMax::OnRewardedClicked() {
  GameLog::Info("OnRewardedAdClickedEvent");
  if (AdsManager* ads = AdsManager::Instance()) ads->RewardedVideoClickedEvent();
}

void AdMax::OnRewardedHidden() {
  GameLog::Info("OnRewardedAdDismissedEvent");
  EndShow(pendingRewarded_, "rewarded");
  if (AdsManager* ads = AdsManager::Instance()) ads->RewardedVideoAdClosedEvent();
  StorePrepareAdiTime();
}

// Reward and close are separate callbacks: this one passes the reward on without touching the
// pending count, which OnRewardedHidden or OnRewardedDisplayFailed lowers.
void AdMax::OnRewardReceived() {
  const std::optional<eng::AdInfo> info = Sdk().GetAdInfo(AdMaxType::Reward_Android());
  if (!info) return GameLog::Error("检查激励广告ID！");
  GameLog::Info("OnRewardedAdReceivedRewardEvent.Revenue " + eng::Culture::ToString(info->revenue));
  SetPauseOnOther(false);
  if (AdsManager* ads = AdsManager::Instance()) ads->RewardedVideoAdRewardedEvent();
}

void AdMax::OnRevenuePaid(const std::string& unit, const eng::AdInfo& info, bool fullScreen) {
  // A banner impression skips this event but still reaches the revenue reporting.
  if (fullScreen) SendAdEvent(Event_DataType::ads_show_success, AnalyticDataHelper::adData.GetPostData());
  UpdatePaidEvent(unit, info);
}
