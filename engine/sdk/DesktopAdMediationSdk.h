#pragma once
// The ad-mediation SDK on the desktop: nothing is fetched from any network. A load succeeds after a
// short delay; a shown ad is a placeholder card drawn by the game on top of everything
// (AdPlaceholderCard), the banner a strip at the bottom (AdPlaceholderBanner). With ads turned off
// every load fails with "No Fill" and nothing is ever ready, exactly as a network without fill.
// Delays run in real time.
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Ref.h"
#include "engine/sdk/AdMediationSdkBase.h"
#include "engine/sdk/AdPlaceholderBanner.h"
#include "engine/sdk/AdPlaceholderCard.h"

namespace eng {

struct DesktopAdOptions {
  bool enabled = true;
  float loadSeconds = 1.5f;
  float interstitialSeconds = 5;
  float rewardedSeconds = 6;
};

class DesktopAdMediationSdk : public AdMediationSdkBase {
 public:
  explicit DesktopAdMediationSdk(DesktopAdOptions options = {});
  ~DesktopAdMediationSdk() override;
  DesktopAdMediationSdk(const DesktopAdMediationSdk&) = delete;
  DesktopAdMediationSdk& operator=(const DesktopAdMediationSdk&) = delete;

  void LoadRewardedAd(const std::string& unit) override { Load(unit, Kind::Rewarded); }
  bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(unit); }
  void ShowRewardedAd(const std::string& unit, const std::string& placement = "") override {
    Show(unit, placement, Kind::Rewarded);
  }
  void LoadInterstitial(const std::string& unit) override { Load(unit, Kind::Interstitial); }
  bool IsInterstitialReady(const std::string& unit) const override { return IsReady(unit); }
  void ShowInterstitial(const std::string& unit, const std::string& placement = "") override {
    Show(unit, placement, Kind::Interstitial);
  }
  void CreateBanner(const std::string& unit, BannerPosition position) override;

  const DesktopAdOptions& options() const { return options_; }
  // The card on screen, if any.
  AdPlaceholderCard* card() const { return card_.Get(); }
  AdPlaceholderBanner* bannerView() const { return bannerView_.Get(); }
  bool bannerLoaded() const { return bannerLoaded_; }

 protected:
  void OnBannerVisibility(bool visible) override;

 private:
  enum class Kind { Rewarded, Interstitial, Banner };
  struct PendingLoad {
    std::string unit;
    Kind kind;
    float remaining;
  };
  void Load(const std::string& unit, Kind kind);
  void Show(const std::string& unit, const std::string& placement, Kind kind);
  void Tick(float seconds);
  void FinishLoad(const PendingLoad& load);
  void OnCardClosed(const std::string& unit, Kind kind, bool watched);
  bool IsReady(const std::string& unit) const;

  DesktopAdOptions options_;
  int hook_ = 0;
  std::vector<PendingLoad> pending_;
  std::vector<std::string> readyUnits_;
  bool bannerLoaded_ = false;
  Ref<AdPlaceholderCard> card_;
  Ref<AdPlaceholderBanner> bannerView_;
};

}  // namespace eng
