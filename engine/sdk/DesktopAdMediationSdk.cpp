/*
 * Imitates an ad network with timers and placeholder views. A load waits in a pending list that a
 * per-frame hook counts down; when it is due, the unit becomes ready or the banner is marked
 * loaded, and the outcome goes to listeners through Deliver. Show uses up a ready unit and opens a
 * card, whose callback leads back to OnCardClosed to report the reward and end full screen. At
 * most one card is up at a time, and card_ is what enforces it.
 */
#include "engine/sdk/DesktopAdMediationSdk.h"

#include <algorithm>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"

namespace eng {
namespace {

constexpr int kNoFillCode = 204;
constexpr int kNotReadyCode = -24;
constexpr const char* kNetworkName = "desktop placeholder";

}  // namespace

DesktopAdMediationSdk::DesktopAdMediationSdk(DesktopAdOptions options) : options_(options) {
  // Unscaled time keeps loads moving while the game's clock is stopped. The hook captures this, so
  // the destructor must remove it.
  hook_ = Engine::AddPhaseHook(FramePhase::Tweens, [this] { Tick(Time::unscaledDeltaTime()); });
}

DesktopAdMediationSdk::~DesktopAdMediationSdk() {
  Engine::RemovePhaseHook(hook_);
  // Discard rather than Close, because the card's callback would call into this object while it is
  // being destroyed.
  if (AdPlaceholderCard* card = card_.Get()) card->Discard();
  if (AdPlaceholderBanner* banner = bannerView_.Get()) Destroy(banner->gameObject());
}

bool DesktopAdMediationSdk::IsReady(const std::string& unit) const {
  return std::find(readyUnits_.begin(), readyUnits_.end(), unit) != readyUnits_.end();
}

void DesktopAdMediationSdk::Load(const std::string& unit, AdKind kind) {
  // A unit that is ready or already pending is left alone, so repeated calls neither queue it
  // twice nor restart its delay.
  if (IsReady(unit)) return;
  const bool pending =
      std::any_of(pending_.begin(), pending_.end(), [&](const PendingLoad& p) { return p.unit == unit; });
  if (!pending) pending_.push_back({unit, kind, options_.loadSeconds});
}

void DesktopAdMediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  AdMediationSdkBase::CreateBanner(unit, position);
  Load(unit, AdKind::Banner);
}

void DesktopAdMediationSdk::Tick(float seconds) {
  // Due loads are first moved out of pending_ and finished afterwards, so a Load made while
  // finishing one can append to pending_ without disturbing the loop.
  std::vector<PendingLoad> due;
  for (PendingLoad& load : pending_) load.remaining -= seconds;
  for (auto it = pending_.begin(); it != pending_.end();)
    if (it->remaining <= 0) {
      due.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  for (const PendingLoad& load : due) FinishLoad(load);
}

void DesktopAdMediationSdk::FinishLoad(const PendingLoad& load) {
  const std::string unit = load.unit;
  // With ads off the function returns before touching readyUnits_ or bannerLoaded_, so no unit
  // becomes ready and no strip is drawn.
  if (!options_.enabled) {
    const AdError error{kNoFillCode, "No Fill"};
    Deliver(unit, [this, unit, kind = load.kind, error] { InvokeLoadFailed(unit, kind, error); });
    return;
  }
  const AdInfo info{unit, kNetworkName, "", 0};
  adInfos_[unit] = info;
  if (load.kind == AdKind::Banner) {
    bannerLoaded_ = true;
    // The banner may have been made visible before its load finished, when nothing could be drawn
    // yet; asking again now opens the strip.
    if (bannerVisible()) OnBannerVisibility(true);
  } else {
    readyUnits_.push_back(unit);
  }
  Deliver(unit, [this, unit, kind = load.kind, info] { InvokeLoaded(unit, kind, info); });
}

void DesktopAdMediationSdk::Show(const std::string& unit, const std::string& placement, AdKind kind) {
  const bool rewarded = kind == AdKind::Rewarded;
  // A refusal because another card is showing leaves the unit in readyUnits_, so it can still be
  // shown later.
  if (!IsReady(unit) || card_) {
    const AdError error{kNotReadyCode, card_ ? "another ad is showing" : "ad not ready"};
    Deliver(unit, [this, unit, kind, error] {
      InvokeDisplayFailed(unit, kind, error, AdInfo{unit, kNetworkName, "", 0});
    });
    return;
  }
  // One load pays for one show; the unit needs a new Load before it is ready again.
  std::erase(readyUnits_, unit);
  PlaceholderSetup setup;
  setup.kind = rewarded ? PlaceholderKind::Rewarded : PlaceholderKind::Interstitial;
  setup.placement = placement;
  setup.seconds = rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
  card_ =
      AdPlaceholderCard::Open(setup, [this, unit, kind](bool watched) { OnCardClosed(unit, kind, watched); });
  BeginFullScreen(unit);
  const AdInfo info = GetAdInfo(unit).value_or(AdInfo{unit, kNetworkName, placement, 0});
  Deliver(unit, [this, unit, kind, info] { InvokeDisplayed(unit, kind, info); });
}

void DesktopAdMediationSdk::OnCardClosed(const std::string& unit, AdKind kind, bool watched) {
  // Cleared before the report goes out, so a listener that shows the next ad is not refused by the
  // card_ check in Show.
  card_ = nullptr;
  const AdInfo info = GetAdInfo(unit).value_or(AdInfo{unit, kNetworkName, "", 0});
  // The report depends on watched alone; the kind travels beside it to InvokeClosed.
  const CloseReport report = watched ? CloseReport::RewardThenHidden : CloseReport::NoReward;
  Deliver(unit, [this, unit, kind, report, info] { InvokeClosed(unit, kind, report, info); });
  EndFullScreen();
}

void DesktopAdMediationSdk::OnBannerVisibility(bool visible) {
  const bool draw = visible && bannerLoaded_ && options_.enabled;
  // An open strip is kept as it is, so the banner's background is read only when a strip is
  // created.
  if (draw && !bannerView_) bannerView_ = AdPlaceholderBanner::Open(banner().background);
  if (!draw)
    if (AdPlaceholderBanner* view = bannerView_.Get()) {
      Destroy(view->gameObject());
      bannerView_ = nullptr;
    }
}

}  // namespace eng
