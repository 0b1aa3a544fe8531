/*
 * Checks the game's ad requests against daily caps and passes them to one network, whose callbacks
 * return through the event methods. A rewarded request stores its receiver in source and clears
 * isRewarded; the reward callback sets that flag, and the close callback hands it to the receiver.
 * If no video is ready, a load starts and one retry may follow. Interstitials have no receiver:
 * the return value tells whether one was started, and OnAdiClosed reports its end. Start() must
 * set adn first; until then no ad counts as ready.
 */
#include "services/AdsManager.h"

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/audio/Mixer.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Time.h"
#include "services/OpenAdManager.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/ToastType.h"
#include "ui/window/UIRoot.h"

namespace {

constexpr const char* kNoAdsKey = "no_ads";

// True implies a non-null network, which is why callers use adn without another check after it.
bool Ready(const eng::Ref<AdNetwork>& network, bool rewarded) {
  AdNetwork* n = network.Get();
  if (!n) return false;
  return rewarded ? n->isAdVideoAvailable() : n->isInterstitialVideoAvailable();
}

}  // namespace

AdsManager* AdsManager::Instance() {
  if (!instance_) instance_ = eng::Engine::FindObjectOfType<AdsManager>();
  return instance_.Get();
}

void AdsManager::Awake() {
  // The first holder stays; a second component waking later does not take over.
  if (!instance_) instance_ = this;
}

void AdsManager::OnDestroy() {
  // Only the held instance clears the pointer, so destroying a duplicate leaves the real one
  // reachable.
  if (instance_.Get() == this) instance_ = nullptr;
}

void AdsManager::Start() {
  if (!mainAdn) mainAdn = GetComponent<AdNetwork>();
  adn = mainAdn;
  if (!adn) {
    GameLog::Error("[AdManager] no ad network is set; ads are off");
    return;
  }
  adn->Init();
  StartRoutine(PrepareVideo(kStartPrepareDelay, true));
}

eng::Routine AdsManager::PrepareVideo(float delay, bool isFirstLoad) {
  // Ads can be cached only after the network has finished starting, and adn is tested on each pass
  // because it may be null.
  co_await eng::WaitUntil{[this] { return adn && adn->initialized; }};
  if (delay > 0) co_await eng::WaitRealSeconds{delay};
  // The network may have gone during the delay, so it is checked again before use.
  if (!adn) co_return;
  adn->cacheInterstitialVideo();
  // Only the start-up call passes true. The refill after a missed interstitial passes false and
  // leaves rewarded videos alone.
  if (isFirstLoad && !adn->isAdVideoAvailable()) adn->cacheAdVideo();
}

void AdsManager::ShowRewardAds(AdType type, IAdRewarded* src, bool wait) {
  auto* records = RecordDataMgr::Instance();
  // The count rises when a reward is earned, not when a video is shown. With advCount 30, a count
  // of 29 still goes on and 30 ends in the toast; source is left untouched and the receiver is not
  // called.
  if (records->GetRecordDataForDayInt(RecordKey::ADVDailyCount, 0) >= advCount) {
    if (UIRoot* root = UIRoot::Instance())
      root->ShowToast(LanguageManager::GetValidatedString(kNoAdsKey), kNoAdsToastSeconds, 0,
                      ToastType::black);
    return;
  }
  GameLog::Debug(std::string("ShowRewardAds  wait:") + (wait ? "True" : "False"));
  source = AdRewardReceiver(src);
  rewardType = type;
  const bool ready = Ready(adn, true);
  GameLog::Error(std::string("adn.isAdVideoAvailable():") + (ready ? "True" : "False"));
  if (ready) {
    // A true left from an earlier video would make this one's reward callback look like a repeat,
    // and it would not be counted.
    isRewarded = false;
    SetPauseOnOther(true);
    adn->showAdVideo();
    ShowAdWaiting(false);
    return;
  }
  // The load starts before the wait, so it has the whole delay to finish.
  if (adn) adn->cacheAdVideo();
  if (wait) {
    ShowAdWaiting(true);
    // A new request replaces the pending wait, so two quick taps lead to one retry. The retry
    // itself passes wait as false and so never stops the routine it runs in.
    StopRoutine(waitRoutine_);
    waitRoutine_ = StartRoutine(RetryRewardAfterWait());
    return;
  }
  OnAdsLoadFailed.Invoke();
  ShowAdWaiting(false);
}

eng::Routine AdsManager::RetryRewardAfterWait() {
  co_await eng::WaitRealSeconds{kRewardRetrySeconds};
  // Uses rewardType and source as they are after the wait. Passing false makes this the last try:
  // a video still not ready raises OnAdsLoadFailed instead of waiting again.
  ShowRewardAds(rewardType, source.Get(), false);
}

void AdsManager::RewardedVideoAdRewardedEvent() {
  GameLog::Info("[AdManager] RewardedVideoAdRewardedEvent");
  // One video pays once, however often its network repeats the callback.
  if (isRewarded) return GameLog::Warn("[AdManager] the reward of this video was already counted");
  isRewarded = true;
  auto* records = RecordDataMgr::Instance();
  records->SetRecordDataForDayInt(RecordKey::ADVDailyCount,
                                  records->GetRecordDataForDayInt(RecordKey::ADVDailyCount, 0) + 1);
}

void AdsManager::RewardedVideoAdClosedEvent() {
  GameLog::Info(std::string("[AdManager] RewardedVideoAdClosedEvent ") + (isRewarded ? "True" : "False"));
  LoadRewardedAd();
  // Cleared before the call: the receiver may ask for the next video at once.
  AdRewardReceiver receiver = source;
  // Copied because the flag is reset before the receiver runs, and a new request made from inside
  // OnAdRewarded resets it too.
  const bool rewarded = isRewarded;
  source = AdRewardReceiver();
  // With source already emptied, a repeated close callback finds no target and pays nobody twice.
  if (IAdRewarded* target = receiver.Get()) {
    isRewarded = false;
    target->OnAdRewarded(rewarded);
  }
}

void AdsManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
  GameLog::Info("[AdManager] RewardedVideoAdShowFailedEvent " + error);
  LoadRewardedAd();
}

bool AdsManager::ShowInterstitialVideo(AdType type) {
  // This class only reads the interstitial count. With adiCount 20, a count of 19 passes and 20
  // refuses.
  if (RecordDataMgr::Instance()->GetRecordDataForDayInt(RecordKey::ADIDailyCount, 0) >= adiCount)
    return false;
  interstitialType = type;
  isFirst = false;
  if (Ready(adn, false)) {
    SetPauseOnOther(true);
    adn->showInterstitialVideo();
    return true;
  }
  GameLog::Info("[ADI]未找到可用的插屏广告");
  // Loads for a later request; this call still returns false, so the caller must go on without an
  // ad.
  StartRoutine(PrepareVideo(0, false));
  return false;
}

void AdsManager::InterstitialAdClosedEvent() {
  OnAdiClosed.Invoke();
  GameLog::Info("[AdManager] InterstitialAdClosedEvent");
  adsTime = static_cast<float>(eng::Time::time());
  LoadInterstitial();
  GameLog::Info("关闭插屏广告");
}

void AdsManager::InterstitialAdClickedEvent() {
  GameLog::Info("[AdManager] InterstitialAdClickedEvent");
}

void AdsManager::RewardedVideoClickedEvent() {
  GameLog::Info("[AdManager] RewardedVideoClickedEvent");
}

void AdsManager::ShowBanner() {
  if (RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::IsPlayFirstGame, 0, 0) <= 0) return;
  // Records the wish even when there is no network; a refusal above leaves it unchanged.
  isOpen = true;
  if (adn) adn->showBanner();
}

void AdsManager::HideBanner() {
  isOpen = false;
  if (adn) adn->hideBanner();
}

BANNER_STATUS AdsManager::GetBannerStatus() const {
  return adn ? adn->bannerStatus : BANNER_STATUS::LOADING;
}

void AdsManager::ToggleGameActivities(bool isActive) {
  eng::Mixer& mixer = eng::Mixer::Main();
  // Logs the mixer's state before this call changes it.
  GameLog::Info(std::string("[AdManager] ToggleGameActivities ") + (mixer.paused() ? "True" : "False"));
  mixer.SetPause(!isActive);
  if (!isActive) return eng::Time::SetTimeScale(0);
  // pausePageOn is tested before it is called, since an empty std::function throws. When an ad
  // closes over an open pause page, audio resumes but the time scale stays 0.
  if (!(pausePageOn && pausePageOn())) eng::Time::SetTimeScale(1);
}

void AdsManager::LoadInterstitial() {
  if (adn) adn->cacheInterstitialVideo();
}

void AdsManager::LoadRewardedAd() {
  if (adn) adn->cacheAdVideo();
}

void AdsManager::OnApplicationPause(bool paused) {
  GameLog::Info(std::string("[AdManager] OnApplicationPause ") + (paused ? "True" : "False"));
  if (!paused) adsTime = static_cast<float>(eng::Time::time());
}

void AdsManager::OnApplicationFocus(bool focused) {
  GameLog::Info(std::string("[AdManager] OnApplicationFocus ") + (focused ? "True" : "False"));
}

void AdsManager::ShowAdWaiting(bool show) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowAdWaiting(show);
}

void AdsManager::SetPauseOnOther(bool on) {
  if (OpenAdManager* openAds = OpenAdManager::Instance()) openAds->pauseOnOther = on;
}
