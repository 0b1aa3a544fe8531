#pragma once
// The ad-mediation SDK as the game sees it: rewarded videos, interstitials and one bottom banner per
// ad unit, with every outcome reported through the callbacks below, always on the main thread.
// Two implementations: the desktop one (placeholder ads drawn by the game itself) and the scripted
// double of the tests. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/kernel/Color.h"
#include "engine/kernel/Signal.h"

namespace eng {

// One served ad. The revenue is in US dollars.
struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct AdSdkConfiguration {
  std::string countryCode;  // two letters, upper case; "" when unknown
};

enum class BannerPosition { BottomCenter };

// Subscribe before Initialize; every callback names the ad unit.
struct AdMediationCallbacks {
  Signal<std::string, AdInfo> interstitialClicked;
  Signal<std::string, AdInfo> interstitialLoaded;
  Signal<std::string, AdError> interstitialLoadFailed;
  Signal<std::string, AdError, AdInfo> interstitialDisplayFailed;
  Signal<std::string, AdInfo> interstitialHidden;
  Signal<std::string, AdInfo> interstitialDisplayed;
  Signal<std::string, AdInfo> rewardedLoaded;
  Signal<std::string, AdError> rewardedLoadFailed;
  Signal<std::string, AdError, AdInfo> rewardedDisplayFailed;
  Signal<std::string, AdInfo> rewardedDisplayed;
  Signal<std::string, AdInfo> rewardedClicked;
  Signal<std::string, AdInfo> rewardedHidden;
  Signal<std::string, AdReward, AdInfo> rewardedReceivedReward;
  Signal<std::string, AdInfo> bannerLoaded;
  Signal<std::string, AdError> bannerLoadFailed;
  Signal<std::string, AdInfo> interstitialRevenuePaid;
  Signal<std::string, AdInfo> rewardedRevenuePaid;
  Signal<std::string, AdInfo> bannerRevenuePaid;
  Signal<AdSdkConfiguration> sdkInitialized;
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  // Reports sdkInitialized once done.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  // placement only labels the ad.
  virtual void ShowRewardedAd(const std::string& unit, const std::string& placement = "") = 0;

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit, const std::string& placement = "") = 0;

  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                       const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;

  // The ad last loaded or shown on the unit; empty when there is none.
  virtual std::optional<AdInfo> GetAdInfo(const std::string& unit) const = 0;
  virtual AdSdkConfiguration GetSdkConfiguration() const = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetVerboseLogging(bool on) = 0;
  virtual void ShowMediationDebugger() = 0;

  AdMediationCallbacks callbacks;

  // The SDK the game uses: a DesktopAdMediationSdk with its default options until one is installed.
  // Do not keep the reference across a Use.
  static AdMediationSdk& Current();
  // Null installs a fresh desktop SDK.
  static void Use(std::unique_ptr<AdMediationSdk> sdk);
};

}  // namespace eng
