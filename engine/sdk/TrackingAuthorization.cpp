/*
 * Keeps the prompt in use in a ServiceSlot, so Current builds the desktop prompt on first need and
 * a null given to Use installs a fresh one.
 */
#include "engine/sdk/TrackingAuthorization.h"

#include "engine/sdk/DesktopTrackingAuthorization.h"
#include "engine/sdk/ServiceSlot.h"

namespace eng {

TrackingAuthorization& TrackingAuthorization::Current() {
  return *ServiceSlot<TrackingAuthorization, DesktopTrackingAuthorization>();
}

void TrackingAuthorization::Use(std::unique_ptr<TrackingAuthorization> prompt) {
  InstallService<TrackingAuthorization, DesktopTrackingAuthorization>(std::move(prompt));
}

}  // namespace eng
