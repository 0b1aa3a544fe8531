/*
 * Forwards both static calls to one service slot, typed by the interface and its desktop default,
 * so Use replaces what Current returns.
 */
#include "engine/sdk/AdMediationSdk.h"

#include "engine/sdk/DesktopAdMediationSdk.h"
#include "engine/sdk/ServiceSlot.h"

namespace eng {

AdMediationSdk& AdMediationSdk::Current() {
  return *ServiceSlot<AdMediationSdk, DesktopAdMediationSdk>();
}

void AdMediationSdk::Use(std::unique_ptr<AdMediationSdk> sdk) {
  InstallService<AdMediationSdk, DesktopAdMediationSdk>(std::move(sdk));
}

}  // namespace eng
