#include "engine/sdk/AdMediationSdk.h"

#include "engine/sdk/DesktopAdMediationSdk.h"

namespace eng {
namespace {

// Never destroyed: an SDK outlives the frame loop it hooks into, up to the process's end.
std::unique_ptr<AdMediationSdk>& Slot() {
  static auto* sdk = new std::unique_ptr<AdMediationSdk>();
  return *sdk;
}

}  // namespace

AdMediationSdk& AdMediationSdk::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopAdMediationSdk>();
  return *Slot();
}

void AdMediationSdk::Use(std::unique_ptr<AdMediationSdk> sdk) {
  Slot() = sdk ? std::move(sdk) : std::make_unique<DesktopAdMediationSdk>();
}

}  // namespace eng
