/*
 * Owns the single notification service. Creating the desktop store, on first use or through a null
 * Use, also loads the saved schedule, so earlier reminders reappear.
 */
#include "engine/device/LocalNotifications.h"

#include "engine/device/DesktopNotificationStore.h"

namespace eng {
namespace {

std::unique_ptr<LocalNotifications>& Slot() {
  static std::unique_ptr<LocalNotifications> service;
  return service;
}

}  // namespace

LocalNotifications& LocalNotifications::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopNotificationStore>();
  return *Slot();
}

void LocalNotifications::Use(std::unique_ptr<LocalNotifications> service) {
  Slot() = service ? std::move(service) : std::make_unique<DesktopNotificationStore>();
}

}  // namespace eng
