// The service in use of each kind: the desktop one until a test or the app installs another.
#include "engine/sdk/DesktopRemoteConfig.h"
#include "engine/sdk/DesktopSdk.h"

namespace eng {
namespace {

// Each pair of template arguments has its own slot, so Current and Use of one service must name
// the same Desktop type, or they would work on different slots.
template <class Service, class Desktop>
std::unique_ptr<Service>& Slot() {
  static std::unique_ptr<Service> service;
  // The desktop service is built when the slot is first asked for, not at program start.
  if (!service) service = std::make_unique<Desktop>();
  return service;
}

template <class Service, class Desktop>
void Install(std::unique_ptr<Service> service) {
  // The assignment destroys the previous service, so a reference from an earlier Current must not
  // be used afterwards. The first install also goes through Slot, which builds a desktop service
  // that is replaced at once.
  Slot<Service, Desktop>() = service ? std::move(service) : std::make_unique<Desktop>();
}

}  // namespace

TrackingService& TrackingService::Current() {
  return *Slot<TrackingService, DesktopTracking>();
}
void TrackingService::Use(std::unique_ptr<TrackingService> service) {
  Install<TrackingService, DesktopTracking>(std::move(service));
}

AppAnalyticsService& AppAnalyticsService::Current() {
  return *Slot<AppAnalyticsService, DesktopAppAnalytics>();
}
void AppAnalyticsService::Use(std::unique_ptr<AppAnalyticsService> service) {
  Install<AppAnalyticsService, DesktopAppAnalytics>(std::move(service));
}

AttributionService& AttributionService::Current() {
  return *Slot<AttributionService, DesktopAttribution>();
}
void AttributionService::Use(std::unique_ptr<AttributionService> service) {
  Install<AttributionService, DesktopAttribution>(std::move(service));
}

RemoteConfigService& RemoteConfigService::Current() {
  return *Slot<RemoteConfigService, DesktopRemoteConfig>();
}
void RemoteConfigService::Use(std::unique_ptr<RemoteConfigService> service) {
  Install<RemoteConfigService, DesktopRemoteConfig>(std::move(service));
}

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached just for a value that matches no case, such as a cast integer; without it the function
  // would end with no return value.
  return "UnavailableOther";
}

}  // namespace eng
