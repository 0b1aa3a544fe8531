#pragma once
// The desktop behaviour of the three outside services: nothing goes over the network; each service
// appends its events as JSON lines to its own file under <data>/analytics/. Changes of user and
// super properties are lines of their own ("$user_set", "$user_set_once", "$super_set").
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/sdk/AppAnalyticsService.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/JsonLinesFile.h"
#include "engine/sdk/TrackingService.h"

namespace eng {

inline constexpr const char* kAnalyticsFolder = "analytics";
inline constexpr const char* kTrackingFile = "tracking.jsonl";
inline constexpr const char* kAppAnalyticsFile = "app-analytics.jsonl";
inline constexpr const char* kAttributionFile = "attribution.jsonl";
// First-only events and set-once user properties already sent from this data folder.
inline constexpr const char* kTrackingStateFile = "tracking-state.json";

// The analytics folder of the current persistent folder; empty when none is set.
std::filesystem::path AnalyticsFolder();
// A random version-4 UUID, lower-case.
std::string NewUuid();
// The id stored under key in the settings store, made and stored on first use.
std::string PersistedUuid(std::string_view key);

class DesktopTracking : public TrackingService {
 public:
  explicit DesktopTracking(std::filesystem::path folder = AnalyticsFolder());

  void EnableTracking(bool on) override { enabled_ = on; }
  void CalibrateTime(std::string_view ntpHost) override;
  void Start(std::string_view appId) override;
  std::string DeviceId() override;
  std::string DistinctId() override;
  void SetSuperProperties(const Properties& properties) override;
  void Track(std::string_view event, const OptionalProperties& properties) override;
  void TrackFirst(std::string_view event) override;
  void UserSet(const Properties& properties) override;
  void UserSetOnce(const Properties& properties) override;
  void EnableAutoTrack() override;

 private:
  void LoadState();
  void SaveState() const;

  std::filesystem::path folder_;
  JsonLinesFile file_;
  bool enabled_ = true;
  Properties super_;
  std::set<std::string, std::less<>> firstSent_;
  std::set<std::string, std::less<>> setOnce_;
};

class DesktopAppAnalytics : public AppAnalyticsService {
 public:
  explicit DesktopAppAnalytics(std::filesystem::path folder = AnalyticsFolder());
  ~DesktopAppAnalytics() override;

  // The desktop has every dependency; the answer comes from a worker thread like the real one.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  std::string AppInstanceId() override;
  void LogEvent(std::string_view name, const AppParams& params) override;

 private:
  JsonLinesFile file_;
  std::thread worker_;
};

class DesktopAttribution : public AttributionService {
 public:
  explicit DesktopAttribution(std::filesystem::path folder = AnalyticsFolder());

  void SetAdditionalData(const TextParams& data) override;
  void Start() override;
  void SendEvent(std::string_view name, const TextParams& values) override;

 private:
  JsonLinesFile file_;
  TextParams additional_;
};

}  // namespace eng
