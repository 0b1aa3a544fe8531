/*
 * Turns calls on three services into SdkCall entries appended to a log held by shared pointer, so
 * doubles built with the same log put their calls into one sequence. Parameter lists become
 * Properties before they are stored. Beyond logging, the tracking double merges super properties
 * and drops repeated first events, and the analytics double answers the dependency check, either
 * inline or from its worker thread.
 */
#include "engine/sdk/RecordingSdk.h"

namespace eng {

SdkCallLog NewSdkCallLog() {
  return std::make_shared<std::vector<SdkCall>>();
}

Properties TextProperties(const TextParams& params) {
  Properties properties;
  for (const auto& [key, value] : params) properties.Set(key, value);
  return properties;
}

Properties AppProperties(const AppParams& params) {
  Properties properties;
  // Each value is unwrapped from its variant and wrapped again as a PropertyValue.
  for (const auto& [key, value] : params)
    properties.Set(key, std::visit([](const auto& v) { return PropertyValue(v); }, value));
  return properties;
}

// ---- tracking ----

void RecordingTracking::Add(std::string kind, std::string_view name, OptionalProperties props) {
  log_->push_back(SdkCall{std::move(kind), std::string(name), std::move(props)});
}

void RecordingTracking::EnableTracking(bool on) {
  Add("enable_tracking", on ? "on" : "off", std::nullopt);
}
void RecordingTracking::CalibrateTime(std::string_view ntpHost) {
  Add("calibrate_time", ntpHost, std::nullopt);
}
void RecordingTracking::Start(std::string_view appId) {
  Add("start", appId, std::nullopt);
}

void RecordingTracking::SetSuperProperties(const Properties& properties) {
  // Merged key by key, so earlier super properties not named here remain; the log entry holds just
  // the properties of this call.
  for (const auto& [key, value] : properties) super_.Set(key, value);
  Add("super", "", properties);
}

void RecordingTracking::Track(std::string_view event, const OptionalProperties& properties) {
  // The entry holds the event's own properties; the super properties are not merged into it.
  Add("track", event, properties);
}

void RecordingTracking::TrackFirst(std::string_view event) {
  // insert reports false for a name already present, so two calls with the same name leave one log
  // entry. The memory belongs to this double and lasts as long as it does.
  if (!firstSent_.insert(std::string(event)).second) return;
  Add("track_first", event, std::nullopt);
}

void RecordingTracking::UserSet(const Properties& properties) {
  Add("user_set", "", properties);
}
void RecordingTracking::UserSetOnce(const Properties& properties) {
  Add("user_set_once", "", properties);
}
void RecordingTracking::EnableAutoTrack() {
  Add("auto_track", "", std::nullopt);
}

// ---- app analytics ----

RecordingAppAnalytics::~RecordingAppAnalytics() {
  // Destroying a joinable std::thread terminates the process, so this waits until the worker's
  // handler has returned.
  if (worker_.joinable()) worker_.join();
}

void RecordingAppAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Logged on the calling thread before the answer is given, so any calls the handler records come
  // after this entry.
  log_->push_back(SdkCall{"check_dependencies", "", std::nullopt});
  if (!answerOnThread) {
    done(dependencyAnswer);
    return;
  }
  // Assigning over a joinable thread would terminate the process too, so an earlier check is
  // finished first.
  if (worker_.joinable()) worker_.join();
  // The answer is copied into the lambda, so changing dependencyAnswer after this call does not
  // affect the running check.
  worker_ = std::thread([done = std::move(done), answer = dependencyAnswer] { done(answer); });
}

void RecordingAppAnalytics::LogEvent(std::string_view name, const AppParams& params) {
  log_->push_back(SdkCall{"log_event", std::string(name), AppProperties(params)});
}

// ---- attribution ----

void RecordingAttribution::SetAdditionalData(const TextParams& data) {
  log_->push_back(SdkCall{"additional_data", "", TextProperties(data)});
}

void RecordingAttribution::Start() {
  log_->push_back(SdkCall{"attribution_start", "", std::nullopt});
}

void RecordingAttribution::SendEvent(std::string_view name, const TextParams& values) {
  log_->push_back(SdkCall{"attribution_event", std::string(name), TextProperties(values)});
}

}  // namespace eng
