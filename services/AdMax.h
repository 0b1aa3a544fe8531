#pragma once
// The game's one ad network: drives the ad-mediation SDK for rewarded videos, interstitials and the
// bottom banner, reloads with a capped exponential back-off, pauses the game around full-screen
// ads, counts shown interstitials per day, sends the ad events of each step and hands every paid
// impression to the revenue reporting. Sits on the ad front's object.
//
// Pausing is paired: each full-screen show pauses (the first of several pauses the game), and
// exactly one end of that show (display failure or close) resumes; the game resumes only when the
// last one has ended. A load failure never touches the pause: it may arrive while an ad of the
// other kind is still up.
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Routine.h"
#include "engine/sdk/AdMediationSdk.h"
#include "services/AdNetwork.h"

// The three ad units of the adapter, from the settings.
struct AdMaxType {
  static const std::string& Reward_Android();
  static const std::string& Interstitial_android();
  static const std::string& Banner_Android();
};

class AdMax : public AdNetwork {
  ENG_COMPONENT(AdMax)
 public:
  static constexpr int kMaxRetryExponent = 6;
  static constexpr const char* kBannerAdaptiveKey = "adaptive_banner";
  // "MM/dd/yyyy HH:mm:ss", local time: the form the result window reads back.
  static constexpr const char* kPrepareAdiTimeFormat = "{0:MM/dd/yyyy HH:mm:ss}";

  // The exponent after one more failure: 1 .. 6, then 1 again.
  static int NextRetryAttempt(int attempt) { return attempt + 1 > kMaxRetryExponent ? 1 : attempt + 1; }
  static float RetryDelaySeconds(int attempt) { return static_cast<float>(1 << attempt); }

  bool hasBanner = true;
  int retryRewardAttempt = 0;
  int retryInterAttempt = 0;
  int bannerCount = 0;

  void Init() override;
  void cacheAdVideo() override;
  void showAdVideo() override;
  void showAdVideo(const std::string& adUnit) override;
  bool isAdVideoAvailable() override;
  bool isInterstitialVideoAvailable() override;
  void cacheInterstitialVideo() override;
  void showInterstitialVideo() override;
  void showBanner() override;
  void hideBanner() override;
  void showDebugView() override;

  void LoadInterstitial() { cacheInterstitialVideo(); }
  void LoadRewardedAd() { cacheAdVideo(); }
  // The app-analytics service's app-instance id becomes the ad SDK's user id.
  static void InitInstanceIdForSdk(const std::string& appInstanceId);
  // One paid impression for the revenue reporting.
  void UpdatePaidEvent(const std::string& adUnit, const eng::AdInfo& info);

  // Full-screen shows begun and not yet ended, of both kinds.
  int pendingShows() const { return pendingRewarded_ + pendingInterstitial_; }

  // Replacements for the revenue reporting (AdRevenue): its threshold-table load and refresh,
  // started at every Init, and its per-impression hand-off. Tests set them to stay off the network.
  static inline std::function<void()> startRevenueReporting;
  static inline std::function<void(const std::string&, const eng::AdInfo&)> paidEventHandler;

 protected:
  void OnDestroy() override;

 private:
  void Subscribe(eng::AdMediationSdk& sdk);
  void BeginShow(int& pending);
  void EndShow(int& pending, const char* kind);
  void ScheduleRetry(int& attempt, void (AdMax::*load)());
  eng::Routine RetryAfter(float seconds, void (AdMax::*load)());
  static void SendFailEvent(const std::string& message);

  // ---- callbacks ----
  void OnInterstitialClicked();
  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed(const eng::AdError& error);
  void OnInterstitialDisplayFailed(const eng::AdError& error);
  void OnInterstitialHidden();
  void OnInterstitialDisplayed();
  void OnRewardedLoaded();
  void OnRewardedLoadFailed(const eng::AdError& error);
  void OnRewardedDisplayFailed(const eng::AdError& error);
  void OnRewardedDisplayed();
  void OnRewardedClicked();
  void OnRewardedHidden();
  void OnRewardReceived();
  void OnRevenuePaid(const std::string& unit, const eng::AdInfo& info, bool fullScreen);

  int pendingRewarded_ = 0;
  int pendingInterstitial_ = 0;
  eng::AdMediationSdk* subscribedTo_ = nullptr;
  std::vector<std::function<void()>> unsubscribe_;
};
