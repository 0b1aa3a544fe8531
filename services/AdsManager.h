#pragma once
// The one place where the game asks for ads: rewarded videos with a daily cap and an optional wait,
// interstitials with a daily cap, the bottom banner, and the pause of the game while a full-screen
// ad is up. A component of the start scene, next to its network.
//
//   AdsManager::Instance()->ShowRewardAds(AdType::Revive, this, true);   // this: an IAdRewarded
//   if (!AdsManager::Instance()->ShowInterstitialVideo(AdType::ReusltAd)) GoOn();
//
// The wait before the second try and the start-up delay run in real time: the game's clock is
// often stopped (pause page, revive window) exactly when a video is asked for.
#include <functional>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"
#include "services/AdNetwork.h"
#include "services/AdType.h"
#include "services/IAdRewarded.h"

class AdsManager : public eng::Component {
  ENG_COMPONENT(AdsManager)
 public:
  static constexpr int kDefaultAdiCount = 20;
  static constexpr int kDefaultAdvCount = 30;
  static constexpr float kRewardRetrySeconds = 3;
  static constexpr float kStartPrepareDelay = 1;
  static constexpr float kNoAdsToastSeconds = 2;

  // The held instance, else the one in the loaded scene (held from then on), else null.
  static AdsManager* Instance();

  void ShowRewardAds(AdType type, IAdRewarded* src, bool wait);
  // True when an interstitial is being shown; the caller goes on without one otherwise.
  bool ShowInterstitialVideo(AdType type);
  // Only once the first result screen has been reached ("IsPlayFirstGame" > 0).
  void ShowBanner();
  void HideBanner();
  BANNER_STATUS GetBannerStatus() const;
  // false: audio and game time stop; true: both resume, except that the time stays stopped while
  // the run's pause page is open.
  void ToggleGameActivities(bool isActive);
  void LoadInterstitial();
  void LoadRewardedAd();

  // ---- relays the network calls ----
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdShowFailedEvent(const std::string& error);
  void InterstitialAdClosedEvent();
  void InterstitialAdClickedEvent();
  void RewardedVideoClickedEvent();

  AdType rewardType = AdType::UnlockSong;
  AdType interstitialType = AdType::UnlockSong;
  // The receiver of the rewarded video in progress.
  AdRewardReceiver source;
  // Engine time of the last interstitial close or application resume.
  float adsTime = 0;
  bool isFirst = true;
  eng::Ref<AdNetwork> adn;
  // The network set in the scene; without one, the AdNetwork on this object.
  eng::Ref<AdNetwork> mainAdn;
  int retryRewardAttempt = 0;
  int retryInterAttempt = 0;
  // The reward came for the video in progress.
  bool isRewarded = false;
  eng::Signal<> OnAdsLoadFailed;
  eng::Signal<> OnAdiClosed;
  int adiCount = kDefaultAdiCount;
  int advCount = kDefaultAdvCount;
  // A screen wants the banner.
  bool isOpen = false;

  // Seam to the run: true while its pause page is open, so that an ad closing keeps the game paused.
  // Set by the run; unset means no pause page.
  static inline std::function<bool()> pausePageOn;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  eng::Routine PrepareVideo(float delay, bool isFirstLoad);
  eng::Routine RetryRewardAfterWait();
  static void ShowAdWaiting(bool show);
  static void SetPauseOnOther(bool on);

  eng::RoutineHandle waitRoutine_;
  static inline eng::Ref<AdsManager> instance_;
};
