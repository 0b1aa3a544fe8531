/*
 * Keeps the settings and the callback delivery that SDK implementations build on. A subclass
 * supplies Load, Show and IsReady, passes its outcomes to Deliver, and calls the Invoke helpers
 * from inside that delivered work. BeginFullScreen and EndFullScreen bracket a full-screen ad, and
 * between them Deliver can park callbacks in held_. The banner calls share the single banner_
 * record, whose unit is set by CreateBanner.
 */
#include "engine/sdk/AdMediationSdkBase.h"

#include "engine/kernel/Log.h"
#include "engine/sdk/MainThreadQueue.h"

namespace eng {

void AdMediationSdkBase::Initialize() {
  ++initializeCount_;
  // The flag is set inside the delivered work, so IsInitialized turns true just before subscribers
  // hear of it, not when Initialize returns.
  Deliver("", [this] {
    initialized_ = true;
    callbacks.sdkInitialized.Invoke(configuration_);
  });
}

void AdMediationSdkBase::CreateBanner(const std::string& unit, BannerPosition position) {
  banner_.unit = unit;
  banner_.created = true;
  banner_.position = position;
}

void AdMediationSdkBase::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                                 const std::string& value) {
  if (unit != banner_.unit) return Log::Warning("banner parameter for an unknown unit " + unit);
  banner_.extras[key] = value;
}

void AdMediationSdkBase::SetBannerBackgroundColor(const std::string& unit, Color color) {
  if (unit != banner_.unit) return Log::Warning("banner colour for an unknown unit " + unit);
  banner_.background = color;
}

void AdMediationSdkBase::ShowBanner(const std::string& unit) {
  if (!banner_.created || unit != banner_.unit) return Log::Warning("no banner was created for " + unit);
  bannerVisible_ = true;
  OnBannerVisibility(true);
}

void AdMediationSdkBase::HideBanner(const std::string& unit) {
  if (unit != banner_.unit) return;
  bannerVisible_ = false;
  OnBannerVisibility(false);
}

std::optional<AdInfo> AdMediationSdkBase::GetAdInfo(const std::string& unit) const {
  const auto it = adInfos_.find(unit);
  // The map's values are optional themselves, so a unit that has an entry can still give an empty
  // result.
  return it == adInfos_.end() ? std::nullopt : it->second;
}

void AdMediationSdkBase::InvokeLoaded(const std::string& unit, AdKind kind, const AdInfo& info) {
  if (kind == AdKind::Rewarded) callbacks.rewardedLoaded.Invoke(unit, info);
  if (kind == AdKind::Interstitial) callbacks.interstitialLoaded.Invoke(unit, info);
  if (kind == AdKind::Banner) callbacks.bannerLoaded.Invoke(unit, info);
}

void AdMediationSdkBase::InvokeLoadFailed(const std::string& unit, AdKind kind, const AdError& error) {
  if (kind == AdKind::Rewarded) callbacks.rewardedLoadFailed.Invoke(unit, error);
  if (kind == AdKind::Interstitial) callbacks.interstitialLoadFailed.Invoke(unit, error);
  if (kind == AdKind::Banner) callbacks.bannerLoadFailed.Invoke(unit, error);
}

void AdMediationSdkBase::InvokeDisplayFailed(const std::string& unit, AdKind kind, const AdError& error,
                                             const AdInfo& info) {
  // Banners have no display-failed signal, so that kind passes through without a callback.
  if (kind == AdKind::Rewarded) callbacks.rewardedDisplayFailed.Invoke(unit, error, info);
  if (kind == AdKind::Interstitial) callbacks.interstitialDisplayFailed.Invoke(unit, error, info);
}

void AdMediationSdkBase::InvokeDisplayed(const std::string& unit, AdKind kind, const AdInfo& info) {
  if (kind == AdKind::Rewarded) {
    callbacks.rewardedDisplayed.Invoke(unit, info);
    callbacks.rewardedRevenuePaid.Invoke(unit, info);
  } else if (kind == AdKind::Interstitial) {
    callbacks.interstitialDisplayed.Invoke(unit, info);
    callbacks.interstitialRevenuePaid.Invoke(unit, info);
  }
}

void AdMediationSdkBase::InvokeClosed(const std::string& unit, AdKind kind, CloseReport report,
                                      const AdInfo& info) {
  if (kind == AdKind::Interstitial) return callbacks.interstitialHidden.Invoke(unit, info);
  if (kind != AdKind::Rewarded) return;
  const AdReward reward{"reward", 1};
  // At most one of the two reward lines runs, on one side or the other of the hidden callback.
  // NoReward matches neither and reports only that the ad was hidden.
  if (report == CloseReport::RewardThenHidden) callbacks.rewardedReceivedReward.Invoke(unit, reward, info);
  callbacks.rewardedHidden.Invoke(unit, info);
  if (report == CloseReport::HiddenThenReward) callbacks.rewardedReceivedReward.Invoke(unit, reward, info);
}

void AdMediationSdkBase::Deliver(const std::string& unit, std::function<void()> callback) {
  // With unit A on screen, work for A is queued at once while work for B waits in held_. Held work
  // is wrapped by the life token here because EndFullScreen later posts it to the main queue
  // directly, not through life_.
  if (holdOtherUnits_ && fullScreenUnit_ && *fullScreenUnit_ != unit)
    held_.push_back(life_.Guard(std::move(callback)));
  else
    life_.Post(std::move(callback));
}

void AdMediationSdkBase::EndFullScreen() {
  // Call this after the closing ad's own callbacks have been delivered, since the held ones are
  // posted behind whatever is already queued, in the order they were held.
  fullScreenUnit_.reset();
  for (auto& callback : held_) MainThreadQueue::Main().Post(std::move(callback));
  // The moved-from functions stay in the vector until this line; without it the next full-screen
  // ad would post them again.
  held_.clear();
}

}  // namespace eng
