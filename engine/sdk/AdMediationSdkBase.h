#pragma once
// What the desktop SDK and the scripted double share: the settings the game hands over (key, user
// id, banner set-up), initialisation, the ad information per unit, and the delivery of callbacks.
//
// Callbacks go through the main-thread queue, never straight from the call that caused them. While
// a full-screen ad is up, callbacks of the other units are held and delivered after it closes, as a
// phone does when the game is suspended under the ad.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/LifeToken.h"

namespace eng {

struct BannerSetup {
  std::string unit;
  bool created = false;
  BannerPosition position = BannerPosition::BottomCenter;
  std::map<std::string, std::string> extras;
  Color background = Color::Clear();
};

class AdMediationSdkBase : public AdMediationSdk {
 public:
  void LoadRewardedAd(const std::string& unit) final { Load(unit, AdKind::Rewarded); }
  bool IsRewardedAdReady(const std::string& unit) const final { return IsReady(unit); }
  void ShowRewardedAd(const std::string& unit, const std::string& placement = "") final {
    Show(unit, placement, AdKind::Rewarded);
  }
  void LoadInterstitial(const std::string& unit) final { Load(unit, AdKind::Interstitial); }
  bool IsInterstitialReady(const std::string& unit) const final { return IsReady(unit); }
  void ShowInterstitial(const std::string& unit, const std::string& placement = "") final {
    Show(unit, placement, AdKind::Interstitial);
  }

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }

  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                               const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& unit, Color color) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;

  std::optional<AdInfo> GetAdInfo(const std::string& unit) const override;
  AdSdkConfiguration GetSdkConfiguration() const override { return configuration_; }
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetVerboseLogging(bool on) override { verbose_ = on; }
  void ShowMediationDebugger() override { ++debuggerShown_; }

  void SetCountryCode(std::string code) { configuration_.countryCode = std::move(code); }

  const std::string& sdkKey() const { return sdkKey_; }
  int initializeCount() const { return initializeCount_; }
  const BannerSetup& banner() const { return banner_; }
  bool bannerVisible() const { return bannerVisible_; }
  const std::string& userId() const { return userId_; }
  bool verbose() const { return verbose_; }
  int debuggerShown() const { return debuggerShown_; }
  // The unit of the full-screen ad that is up, if any.
  const std::optional<std::string>& fullScreenUnit() const { return fullScreenUnit_; }

 protected:
  enum class AdKind { Rewarded, Interstitial, Banner };
  // How a closed full-screen ad reports: without the reward, or with it before or after the close.
  enum class CloseReport { NoReward, RewardThenHidden, HiddenThenReward };

  virtual void Load(const std::string& unit, AdKind kind) = 0;
  virtual void Show(const std::string& unit, const std::string& placement, AdKind kind) = 0;
  virtual bool IsReady(const std::string& unit) const = 0;

  // The callbacks of one kind of ad, invoked now (from inside delivered work).
  void InvokeLoaded(const std::string& unit, AdKind kind, const AdInfo& info);
  void InvokeLoadFailed(const std::string& unit, AdKind kind, const AdError& error);
  void InvokeDisplayFailed(const std::string& unit, AdKind kind, const AdError& error, const AdInfo& info);
  // Displayed, then its revenue paid.
  void InvokeDisplayed(const std::string& unit, AdKind kind, const AdInfo& info);
  void InvokeClosed(const std::string& unit, AdKind kind, CloseReport report, const AdInfo& info);

  // Queues callback for the main thread, or holds it while another unit's full-screen ad is up.
  // A callback still queued when this SDK is gone is dropped.
  void Deliver(const std::string& unit, std::function<void()> callback);
  void BeginFullScreen(const std::string& unit) { fullScreenUnit_ = unit; }
  // Releases the held callbacks after everything the closing ad queued.
  void EndFullScreen();
  // The banner's visibility changed (the desktop draws it).
  virtual void OnBannerVisibility(bool /*visible*/) {}

  bool holdOtherUnits_ = true;
  std::map<std::string, std::optional<AdInfo>> adInfos_;
  AdSdkConfiguration configuration_{"US"};

 private:
  LifeToken life_;
  std::string sdkKey_;
  bool initialized_ = false;
  int initializeCount_ = 0;
  BannerSetup banner_;
  bool bannerVisible_ = false;
  std::string userId_;
  bool verbose_ = false;
  int debuggerShown_ = 0;
  std::optional<std::string> fullScreenUnit_;
  std::vector<std::function<void()>> held_;
};

}  // namespace eng
