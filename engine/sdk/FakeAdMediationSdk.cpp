#include "engine/sdk/FakeAdMediationSdk.h"

namespace eng {
namespace {

constexpr int kNoFillCode = 204;
constexpr int kNotReadyCode = -24;

}  // namespace

void FakeAdMediationSdk::ScriptLoads(const std::string& unit, const std::vector<FakeLoad>& loads) {
  auto& script = scripts_[unit];
  script.insert(script.end(), loads.begin(), loads.end());
}

int FakeAdMediationSdk::Count(const std::map<std::string, int>& counts, const std::string& unit) {
  const auto it = counts.find(unit);
  return it == counts.end() ? 0 : it->second;
}

bool FakeAdMediationSdk::IsReady(const std::string& unit) const {
  const auto it = ready_.find(unit);
  return it != ready_.end() && it->second;
}

AdInfo FakeAdMediationSdk::InfoOf(const std::string& unit) const {
  if (auto info = GetAdInfo(unit)) return *info;
  return AdInfo{unit, "", "", 0};
}

void FakeAdMediationSdk::Load(const std::string& unit, Kind kind) {
  ++loads_[unit];
  FakeLoad result = FakeLoad::Success();
  if (auto& script = scripts_[unit]; !script.empty()) {
    result = script.front();
    script.pop_front();
  }
  Deliver(unit, [this, unit, kind, result] {
    if (!result.ok) {
      const AdError error{kNoFillCode, result.message};
      auto& failed = kind == Kind::Rewarded ? callbacks.rewardedLoadFailed : callbacks.interstitialLoadFailed;
      return failed.Invoke(unit, error);
    }
    ready_[unit] = true;
    if (!adInfos_.contains(unit)) adInfos_[unit] = AdInfo{unit, "fake", "", 0.001};
    auto& loaded = kind == Kind::Rewarded ? callbacks.rewardedLoaded : callbacks.interstitialLoaded;
    loaded.Invoke(unit, InfoOf(unit));
  });
}

void FakeAdMediationSdk::Show(const std::string& unit, const std::string& placement, Kind kind) {
  ++shows_[unit];
  placements_.push_back(placement);
  const auto outcome = outcomes_.find(unit);
  const bool fails = !IsReady(unit) || fullScreenUnit().has_value() || (outcome != outcomes_.end() && outcome->second == FakeShowOutcome::DisplayFails);
  if (fails) {
    Deliver(unit, [this, unit, kind] {
      const AdError error{kNotReadyCode, "ad not ready"};
      auto& failed = kind == Kind::Rewarded ? callbacks.rewardedDisplayFailed : callbacks.interstitialDisplayFailed;
      failed.Invoke(unit, error, InfoOf(unit));
    });
    return;
  }
  ready_[unit] = false;
  showingKind_ = kind;
  BeginFullScreen(unit);
  Deliver(unit, [this, unit, kind] {
    const AdInfo info = InfoOf(unit);
    if (kind == Kind::Rewarded) {
      callbacks.rewardedDisplayed.Invoke(unit, info);
      callbacks.rewardedRevenuePaid.Invoke(unit, info);
    } else {
      callbacks.interstitialDisplayed.Invoke(unit, info);
      callbacks.interstitialRevenuePaid.Invoke(unit, info);
    }
  });
}

void FakeAdMediationSdk::CloseAd() {
  if (!fullScreenUnit()) return;
  const std::string unit = *fullScreenUnit();
  const auto it = outcomes_.find(unit);
  const FakeShowOutcome outcome = it == outcomes_.end() ? FakeShowOutcome::RewardThenClose : it->second;
  const Kind kind = showingKind_;
  Deliver(unit, [this, unit, kind, outcome] {
    const AdInfo info = InfoOf(unit);
    if (kind == Kind::Interstitial) return callbacks.interstitialHidden.Invoke(unit, info);
    const AdReward reward{"reward", 1};
    if (outcome == FakeShowOutcome::RewardThenClose) callbacks.rewardedReceivedReward.Invoke(unit, reward, info);
    callbacks.rewardedHidden.Invoke(unit, info);
    if (outcome == FakeShowOutcome::CloseThenReward) callbacks.rewardedReceivedReward.Invoke(unit, reward, info);
  });
  EndFullScreen();
}

void FakeAdMediationSdk::PayBanner() {
  const std::string unit = banner().unit;
  Deliver(unit, [this, unit] { callbacks.bannerRevenuePaid.Invoke(unit, InfoOf(unit)); });
}

void FakeAdMediationSdk::ClickAd(const std::string& unit) {
  Deliver(unit, [this, unit] {
    if (showingKind_ == Kind::Rewarded)
      callbacks.rewardedClicked.Invoke(unit, InfoOf(unit));
    else
      callbacks.interstitialClicked.Invoke(unit, InfoOf(unit));
  });
}

}  // namespace eng
