/*
 * Forwards the global accessor and its replacement to the shared service-slot templates, with
 * DesktopAppOpenAdSdk as the desktop type.
 */
#include "engine/sdk/AppOpenAdSdk.h"

#include "engine/sdk/DesktopAppOpenAdSdk.h"
#include "engine/sdk/ServiceSlot.h"

namespace eng {

AppOpenAdSdk& AppOpenAdSdk::Current() {
  return *ServiceSlot<AppOpenAdSdk, DesktopAppOpenAdSdk>();
}

void AppOpenAdSdk::Use(std::unique_ptr<AppOpenAdSdk> sdk) {
  InstallService<AppOpenAdSdk, DesktopAppOpenAdSdk>(std::move(sdk));
}

}  // namespace eng
