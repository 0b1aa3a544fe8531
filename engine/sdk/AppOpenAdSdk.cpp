#include "engine/sdk/AppOpenAdSdk.h"

#include "engine/sdk/DesktopAppOpenAdSdk.h"

namespace eng {
namespace {

// Never destroyed: an SDK outlives the frame loop it hooks into, up to the process's end.
std::unique_ptr<AppOpenAdSdk>& Slot() {
  static auto* sdk = new std::unique_ptr<AppOpenAdSdk>();
  return *sdk;
}

}  // namespace

AppOpenAdSdk& AppOpenAdSdk::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopAppOpenAdSdk>();
  return *Slot();
}

void AppOpenAdSdk::Use(std::unique_ptr<AppOpenAdSdk> sdk) {
  Slot() = sdk ? std::move(sdk) : std::make_unique<DesktopAppOpenAdSdk>();
}

}  // namespace eng
