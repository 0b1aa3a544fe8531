/*
 * Stands in for the tracking, app-analytics and attribution services by appending JSON lines to
 * local files. Each service builds its lines with AnalyticsLine and appends them to a file under
 * the folder it was given; ids are made once and kept in the preferences store. Tracking also
 * keeps a state file naming the events and user properties that may be sent only once, loaded on
 * construction and rewritten before such a line is appended. App analytics owns a worker thread,
 * used just to answer the dependency check.
 */
#include "engine/sdk/DesktopSdk.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"

namespace eng {
namespace {

constexpr std::string_view kDeviceIdKey = "TrackingDeviceId";
constexpr std::string_view kDistinctIdKey = "TrackingDistinctId";
constexpr std::string_view kInstanceIdKey = "AppInstanceId";

nlohmann::ordered_json TextJson(const TextParams& params) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A repeated key keeps its first position and takes the last value.
  for (const auto& [key, value] : params) object[key] = value;
  return object;
}

}  // namespace

std::filesystem::path AnalyticsFolder() {
  const std::filesystem::path& data = Application::persistentDataPath();
  // No data path gives an empty folder, which the constructors below pass on as an empty file
  // path; joining a file name to it would instead point into the working directory.
  return data.empty() ? std::filesystem::path() : data / kAnalyticsFolder;
}

std::string NewUuid() {
  static std::mt19937_64 engine{std::random_device{}()};
  // The distribution draws unsigned values because the standard does not allow it character types;
  // each draw is then narrowed to a byte.
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char b[16];
  for (unsigned char& c : b) c = static_cast<unsigned char>(byte(engine));
  // Keeps the low four bits and forces the high four to 4: 0xAB becomes 0x4B.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  // Keeps the low six bits and sets the top two to binary 10: 0xFF becomes 0xBF, so this group
  // starts with 8, 9, a or b.
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // Room for 32 hex digits, 4 dashes and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return text;
}

// The first request for a key creates and stores the id; later ones return the same id as long as
// the store keeps it. An empty stored text counts as missing.
std::string PersistedUuid(std::string_view key) {
  Store& store = Prefs::Current();
  std::string id = store.GetString(key, "");
  if (id.empty()) {
    id = NewUuid();
    store.SetString(key, id);
  }
  return id;
}

// ---- tracking ----

DesktopTracking::DesktopTracking(std::filesystem::path folder)
    : folder_(folder), file_(folder.empty() ? folder : folder / kTrackingFile) {
  LoadState();
}

void DesktopTracking::LoadState() {
  if (folder_.empty()) return;
  std::ifstream in(folder_ / kTrackingStateFile);
  // No state file is the normal first run, so it passes without a warning.
  if (!in) return;
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  // A parse failure gives a discarded value, which is not an object either. Both sets then stay
  // empty, so events and properties meant to go out once can be written again.
  if (!state.is_object()) {
    Log::Warning("analytics: " + (folder_ / kTrackingStateFile).string() + " is unreadable; starting afresh");
    return;
  }
  for (const auto& name : state.value("first", nlohmann::json::array()))
    if (name.is_string()) firstSent_.insert(name.get<std::string>());
  for (const auto& name : state.value("set_once", nlohmann::json::array()))
    if (name.is_string()) setOnce_.insert(name.get<std::string>());
}

void DesktopTracking::SaveState() const {
  if (folder_.empty()) return;
  const nlohmann::json state{{"first", firstSent_}, {"set_once", setOnce_}};
  std::error_code error;
  // The error is not checked here; if the folder could not be made, opening the temporary file
  // below fails and is logged.
  std::filesystem::create_directories(folder_, error);
  // Written beside and renamed, so a kill never leaves half a state file.
  const std::filesystem::path target = folder_ / kTrackingStateFile;
  const std::filesystem::path temp = folder_ / (std::string(kTrackingStateFile) + ".tmp");
  {
    // The inner block closes the stream before the rename moves the file into place.
    std::ofstream out(temp, std::ios::trunc);
    out << state.dump();
    if (!out) {
      Log::Error("analytics: cannot write " + temp.string());
      return;
    }
  }
  std::filesystem::rename(temp, target, error);
  if (error) Log::Error("analytics: cannot replace " + target.string() + ": " + error.message());
}

void DesktopTracking::CalibrateTime(std::string_view ntpHost) {
  Log::Normal("analytics: time calibration against " + std::string(ntpHost) +
              " skipped (no network use on the desktop)");
}

void DesktopTracking::Start(std::string_view appId) {
  Log::Normal(appId.empty() ? std::string("analytics: tracking started without an app id")
                            : "analytics: tracking started");
}

std::string DesktopTracking::DeviceId() {
  return PersistedUuid(kDeviceIdKey);
}
std::string DesktopTracking::DistinctId() {
  return PersistedUuid(kDistinctIdKey);
}

void DesktopTracking::SetSuperProperties(const Properties& properties) {
  // The properties are remembered even while tracking is disabled, so events written after it is
  // enabled carry them; only the file line depends on enabled_.
  for (const auto& [key, value] : properties) super_.Set(key, value);
  if (enabled_) file_.Append(AnalyticsLine("$super_set", ToJson(properties)));
}

void DesktopTracking::Track(std::string_view event, const OptionalProperties& properties) {
  if (!enabled_) return;
  // An event without properties is written with null, which stays distinct from an empty object.
  // The super properties are added as they stand now, so a later change does not alter earlier
  // lines.
  file_.Append(AnalyticsLine(event, properties ? ToJson(*properties) : nlohmann::ordered_json(nullptr),
                             ToJson(super_)));
}

void DesktopTracking::TrackFirst(std::string_view event) {
  // A disabled tracker returns before marking the event, so its first occurrence after enabling
  // still counts as the first.
  if (!enabled_ || firstSent_.contains(event)) return;
  firstSent_.insert(std::string(event));
  // Saved before the event is written: a stop between the two loses the event rather than sending
  // it twice.
  SaveState();
  Track(event, std::nullopt);
}

void DesktopTracking::UserSet(const Properties& properties) {
  if (enabled_) file_.Append(AnalyticsLine("$user_set", ToJson(properties)));
}

void DesktopTracking::UserSetOnce(const Properties& properties) {
  if (!enabled_) return;
  Properties fresh;
  // The check goes by key, not by value. If "a" was sent before, a call with "a" and "b" writes
  // only "b", and a new value for "a" is dropped.
  for (const auto& [key, value] : properties)
    if (setOnce_.insert(key).second) fresh.Set(key, value);
  // With nothing new, neither the state file nor the event file is touched.
  if (fresh.empty()) return;
  SaveState();
  file_.Append(AnalyticsLine("$user_set_once", ToJson(fresh)));
}

void DesktopTracking::EnableAutoTrack() {
  Log::Normal("analytics: automatic events are not tracked on the desktop");
}

// ---- app analytics ----

DesktopAppAnalytics::DesktopAppAnalytics(std::filesystem::path folder)
    : file_(folder.empty() ? folder : folder / kAppAnalyticsFile) {}

DesktopAppAnalytics::~DesktopAppAnalytics() {
  // Destroying a thread that is still joinable ends the program, so this waits until the callback
  // has returned.
  if (worker_.joinable()) worker_.join();
}

void DesktopAppAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Assigning over a joinable thread would end the program too. A second check therefore blocks
  // its caller until the first one's callback has returned.
  if (worker_.joinable()) worker_.join();
  // The answer comes on the worker thread, so a callback that touches main-thread state has to
  // hand the result over itself.
  worker_ = std::thread([done = std::move(done)] { done(DependencyStatus::Available); });
}

std::string DesktopAppAnalytics::AppInstanceId() {
  return PersistedUuid(kInstanceIdKey);
}

void DesktopAppAnalytics::LogEvent(std::string_view name, const AppParams& params) {
  nlohmann::ordered_json props = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params)
    std::visit([&props, &key](const auto& v) { props[key] = v; }, value);
  file_.Append(AnalyticsLine(name, std::move(props)));
}

// ---- attribution ----

DesktopAttribution::DesktopAttribution(std::filesystem::path folder)
    : file_(folder.empty() ? folder : folder / kAttributionFile) {}

void DesktopAttribution::SetAdditionalData(const TextParams& data) {
  // Replaces the earlier data instead of merging with it; SendEvent attaches whatever was set last
  // to each event.
  additional_ = data;
  file_.Append(AnalyticsLine("$additional_data", TextJson(data)));
}

void DesktopAttribution::Start() {
  file_.Append(AnalyticsLine("$start", nlohmann::ordered_json::object()));
}

void DesktopAttribution::SendEvent(std::string_view name, const TextParams& values) {
  file_.Append(AnalyticsLine(name, TextJson(values), TextJson(additional_)));
}

}  // namespace eng
