/*
 * Loads the screen settings from quor.json and keeps one copy for the whole program. Read starts
 * from the defaults and replaces a value only after it has passed its check, so a bad entry costs
 * only itself. Current runs Read when Slot is empty and stores the result there; Use replaces what
 * is stored.
 */
#include "screens/settings/ScreenSettings.h"

#include <nlohmann/json.hpp>

#include "Debuger/GameLog.h"
#include "engine/device/WebLinks.h"
#include "engine/file/FileRead.h"
#include "engine/kernel/Application.h"

namespace {

constexpr const char* kSettingsFile = "quor.json";
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// An empty slot means that nothing has been read or installed yet.
std::optional<ScreenSettings>& Slot() {
  static std::optional<ScreenSettings> settings;
  return settings;
}

void TakeUrl(const nlohmann::json& json, const char* key, std::string& into, const std::string& source) {
  const auto it = json.find(key);
  // A key that is left out is normal, so it keeps the default without a log line.
  if (it == json.end()) return;
  if (it->is_string() && eng::WebLinks::IsOpenableUrl(it->get<std::string>()))
    into = it->get<std::string>();
  else
    GameLog::Error(std::string(key) + " in " + source + " is not an http(s) address; the default is kept");
}

}  // namespace

std::string ScreenSettings::AppDetailsUrl(std::string_view appId) const {
  if (storeHost.empty() || appId.empty()) return {};
  // kAppDetailsPath begins with a slash, so those at the end of the host are dropped to avoid a
  // double one.
  std::string host = storeHost;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + std::string(kAppDetailsPath) + "?id=" + std::string(appId);
}

ScreenSettings ScreenSettings::Read(const std::filesystem::path& persistentFolder) {
  ScreenSettings settings;
  const std::filesystem::path file = persistentFolder / kSettingsFile;
  std::error_code ec;
  // With the error code passed in, a failed lookup does not throw and counts as no file.
  if (persistentFolder.empty() || !std::filesystem::exists(file, ec)) return settings;
  std::string error;
  const std::optional<std::string> text = eng::ReadRegularFile(file, kMaxSettingsBytes, error);
  const std::string source = file.string();
  if (!text) {
    GameLog::Error(error + "; the screen settings keep their defaults");
    return settings;
  }
  // The false turns parse exceptions off: broken text gives a discarded value, which is not an
  // object and ends in the branch below.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    GameLog::Error(source + " is not a JSON object; its screen settings are not used");
    return settings;
  }
  TakeUrl(json, "policyUrl", settings.policyUrl, source);
  TakeUrl(json, "serviceUrl", settings.serviceUrl, source);
  TakeUrl(json, "storeHost", settings.storeHost, source);
  if (const auto it = json.find("debugTapCount"); it != json.end()) {
    if (it->is_number_integer() && it->get<int>() >= 1 && it->get<int>() <= kMaxDebugTapCount)
      settings.debugTapCount = it->get<int>();
    else
      GameLog::Error("debugTapCount in " + source + " must be a whole number from 1 to 100; the default is kept");
  }
  return settings;
}

const ScreenSettings& ScreenSettings::Current() {
  if (!Slot()) Slot() = Read(eng::Application::persistentDataPath());
  return *Slot();
}

// Passing nullopt empties the slot, so the next Current reads the file again. A reference obtained
// from Current should not be kept across this call.
void ScreenSettings::Use(std::optional<ScreenSettings> settings) {
  Slot() = std::move(settings);
}
