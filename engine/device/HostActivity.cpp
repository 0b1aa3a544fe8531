/*
 * Owns the single host activity, created on first use; Use destroys the previous one, which is why
 * references from Current must not be kept.
 */
#include "engine/device/HostActivity.h"

#include "engine/device/DesktopHostActivity.h"

namespace eng {
namespace {

std::unique_ptr<HostActivity>& Slot() {
  static std::unique_ptr<HostActivity> activity;
  return activity;
}

}  // namespace

HostActivity& HostActivity::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopHostActivity>();
  return *Slot();
}

void HostActivity::Use(std::unique_ptr<HostActivity> activity) {
  Slot() = activity ? std::move(activity) : std::make_unique<DesktopHostActivity>();
}

}  // namespace eng
