#pragma once
// Test doubles of the three outside services: every call is kept, in order and with its value
// types. The doubles may share one log, so a test sees the order across services.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/AppAnalyticsService.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/SdkCall.h"
#include "engine/sdk/TrackingService.h"

namespace eng {

using SdkCallLog = std::shared_ptr<std::vector<SdkCall>>;
SdkCallLog NewSdkCallLog();

class RecordingTracking : public TrackingService {
 public:
  explicit RecordingTracking(SdkCallLog log = NewSdkCallLog()) : log_(std::move(log)) {}

  void EnableTracking(bool on) override;
  void CalibrateTime(std::string_view ntpHost) override;
  void Start(std::string_view appId) override;
  std::string DeviceId() override { return deviceId; }
  std::string DistinctId() override { return distinctId; }
  void SetSuperProperties(const Properties& properties) override;
  void Track(std::string_view event, const OptionalProperties& properties) override;
  void TrackFirst(std::string_view event) override;
  void UserSet(const Properties& properties) override;
  void UserSetOnce(const Properties& properties) override;
  void EnableAutoTrack() override;

  const SdkCallLog& log() const { return log_; }
  // The super properties as they stand after every SetSuperProperties so far.
  const Properties& superProperties() const { return super_; }

  std::string deviceId = "device-1";
  std::string distinctId = "distinct-1";

 private:
  void Add(std::string kind, std::string_view name, OptionalProperties props);

  SdkCallLog log_;
  Properties super_;
  std::set<std::string, std::less<>> firstSent_;
};

class RecordingAppAnalytics : public AppAnalyticsService {
 public:
  explicit RecordingAppAnalytics(SdkCallLog log = NewSdkCallLog()) : log_(std::move(log)) {}
  ~RecordingAppAnalytics() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  std::string AppInstanceId() override { return instanceId; }
  void LogEvent(std::string_view name, const AppParams& params) override;

  const SdkCallLog& log() const { return log_; }

  DependencyStatus dependencyAnswer = DependencyStatus::Available;
  // Answer from a worker thread, as the real service does; otherwise at once, inside the call.
  bool answerOnThread = false;
  std::string instanceId = "instance-1";

 private:
  SdkCallLog log_;
  std::thread worker_;
};

class RecordingAttribution : public AttributionService {
 public:
  explicit RecordingAttribution(SdkCallLog log = NewSdkCallLog()) : log_(std::move(log)) {}

  void SetAdditionalData(const TextParams& data) override;
  void Start() override;
  void SendEvent(std::string_view name, const TextParams& values) override;

  const SdkCallLog& log() const { return log_; }

 private:
  SdkCallLog log_;
};

// Text parameters as a property list of strings, for comparing with recorded calls.
Properties TextProperties(const TextParams& params);
Properties AppProperties(const AppParams& params);

}  // namespace eng
