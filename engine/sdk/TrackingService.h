#pragma once
// The event-tracking analytics service, the game's main analytics channel. Every event of the
// catalogue goes here; super properties ride along with every event. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdk/Properties.h"

namespace eng {

class TrackingService {
 public:
  virtual ~TrackingService() = default;

  virtual void EnableTracking(bool on) = 0;
  // Calibrates the service's clock against a time server.
  virtual void CalibrateTime(std::string_view ntpHost) = 0;
  virtual void Start(std::string_view appId) = 0;
  virtual std::string DeviceId() = 0;
  virtual std::string DistinctId() = 0;

  // Replaces or adds the named super properties.
  virtual void SetSuperProperties(const Properties& properties) = 0;
  virtual void Track(std::string_view event, const OptionalProperties& properties) = 0;
  // An event the service counts once per device: later calls for the same name are dropped.
  virtual void TrackFirst(std::string_view event) = 0;
  // User properties: set keeps the last value, set-once the first.
  virtual void UserSet(const Properties& properties) = 0;
  virtual void UserSetOnce(const Properties& properties) = 0;
  virtual void EnableAutoTrack() = 0;

  // The service in use: the desktop one over the persistent folder until one is installed. Do not
  // keep the reference across a Use.
  static TrackingService& Current();
  // Null installs a fresh desktop service.
  static void Use(std::unique_ptr<TrackingService> service);
};

}  // namespace eng
