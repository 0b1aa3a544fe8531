/*
 * Plays scripted answers to loads and shows of ads and counts the calls per unit. Load takes the
 * next scripted result and, on success, marks the unit ready; Show uses up that readiness and puts
 * the ad on full screen until CloseAd ends it. Results go out through Deliver, and fullScreenUnit
 * tells Show and CloseAd whether an ad is up.
 */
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

void FakeAdMediationSdk::Load(const std::string& unit, AdKind kind) {
  ++loads_[unit];
  FakeLoad result = FakeLoad::Success();
  if (auto& script = scripts_[unit]; !script.empty()) {
    result = script.front();
    script.pop_front();
  }
  // The result is taken from the script at the call, but the unit turns ready only when this
  // delivery runs; until then a Show fails unless the unit was ready before.
  Deliver(unit, [this, unit, kind, result] {
    if (!result.ok) return InvokeLoadFailed(unit, kind, AdError{kNoFillCode, result.message});
    ready_[unit] = true;
    // The test is for the key, not the value, so a nullopt set through SetAdInfo is not
    // overwritten.
    if (!adInfos_.contains(unit)) adInfos_[unit] = AdInfo{unit, "fake", "", 0.001};
    InvokeLoaded(unit, kind, InfoOf(unit));
  });
}

void FakeAdMediationSdk::Show(const std::string& unit, const std::string& placement, AdKind kind) {
  ++shows_[unit];
  placements_.push_back(placement);
  const auto outcome = outcomes_.find(unit);
  const bool fails = !IsReady(unit) || fullScreenUnit().has_value() ||
                     (outcome != outcomes_.end() && outcome->second == FakeShowOutcome::DisplayFails);
  // A failed show leaves ready_ as it was, so a unit that was ready needs no new load.
  if (fails) {
    Deliver(unit, [this, unit, kind] {
      InvokeDisplayFailed(unit, kind, AdError{kNotReadyCode, "ad not ready"}, InfoOf(unit));
    });
    return;
  }
  ready_[unit] = false;
  showingKind_ = kind;
  BeginFullScreen(unit);
  Deliver(unit, [this, unit, kind] { InvokeDisplayed(unit, kind, InfoOf(unit)); });
}

void FakeAdMediationSdk::CloseAd() {
  if (!fullScreenUnit()) return;
  const std::string unit = *fullScreenUnit();
  const auto it = outcomes_.find(unit);
  const FakeShowOutcome outcome = it == outcomes_.end() ? FakeShowOutcome::RewardThenClose : it->second;
  // A unit with no scripted outcome earns the reward; CloseWithoutReward, and DisplayFails if set
  // while the ad is already up, end as NoReward.
  const CloseReport report = outcome == FakeShowOutcome::RewardThenClose   ? CloseReport::RewardThenHidden
                             : outcome == FakeShowOutcome::CloseThenReward ? CloseReport::HiddenThenReward
                                                                           : CloseReport::NoReward;
  // kind is copied now, because a later Show may change showingKind_ before the delivery runs.
  Deliver(unit,
          [this, unit, kind = showingKind_, report] { InvokeClosed(unit, kind, report, InfoOf(unit)); });
  EndFullScreen();
}

void FakeAdMediationSdk::PayBanner() {
  const std::string unit = banner().unit;
  Deliver(unit, [this, unit] { callbacks.bannerRevenuePaid.Invoke(unit, InfoOf(unit)); });
}

void FakeAdMediationSdk::ClickAd(const std::string& unit) {
  Deliver(unit, [this, unit] {
    if (showingKind_ == AdKind::Rewarded)
      callbacks.rewardedClicked.Invoke(unit, InfoOf(unit));
    else
      callbacks.interstitialClicked.Invoke(unit, InfoOf(unit));
  });
}

}  // namespace eng
