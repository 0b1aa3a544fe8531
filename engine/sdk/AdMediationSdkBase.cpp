#include "engine/sdk/AdMediationSdkBase.h"

#include "engine/kernel/Log.h"
#include "engine/sdk/MainThreadQueue.h"

namespace eng {

void AdMediationSdkBase::Initialize() {
  ++initializeCount_;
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
  return it == adInfos_.end() ? std::nullopt : it->second;
}

void AdMediationSdkBase::Deliver(const std::string& unit, std::function<void()> callback) {
  if (holdOtherUnits_ && fullScreenUnit_ && *fullScreenUnit_ != unit)
    held_.push_back(life_.Guard(std::move(callback)));
  else
    life_.Post(std::move(callback));
}

void AdMediationSdkBase::EndFullScreen() {
  fullScreenUnit_.reset();
  for (auto& callback : held_) MainThreadQueue::Main().Post(std::move(callback));
  held_.clear();
}

}  // namespace eng
