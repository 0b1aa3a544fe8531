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

  void CreateBanner(const std::string& unit, BannerPosition position) override;

  const DesktopAdOptions& options() const { return options_; }
  // The card on screen, if any.
  AdPlaceholderCard* card() const { return card_.Get(); }
  AdPlaceholderBanner* bannerView() const { return bannerView_.Get(); }
  bool bannerLoaded() const { return bannerLoaded_; }

 protected:
  void OnBannerVisibility(bool visible) override;
  void Load(const std::string& unit, AdKind kind) override;
  void Show(const std::string& unit, const std::string& placement, AdKind kind) override;
  bool IsReady(const std::string& unit) const override;

 private:
  struct PendingLoad {
    std::string unit;
    AdKind kind;
    float remaining;
  };
  void Tick(float seconds);
  void FinishLoad(const PendingLoad& load);
  void OnCardClosed(const std::string& unit, AdKind kind, bool watched);

  DesktopAdOptions options_;
  int hook_ = 0;
  std::vector<PendingLoad> pending_;
  std::vector<std::string> readyUnits_;
  bool bannerLoaded_ = false;
  Ref<AdPlaceholderCard> card_;
  Ref<AdPlaceholderBanner> bannerView_;
};

}  // namespace eng
