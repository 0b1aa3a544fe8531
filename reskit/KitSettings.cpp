/*
 * Collects the content server address and the stall limit from up to four places, starting from
 * the defaults. Read applies the file, then the environment, then the flag, each through the same
 * two Take helpers, so a value is checked the same way wherever it comes from. A refused value is
 * logged and leaves what an earlier source set. ForProcess supplies the real folder and
 * environment; Read takes both as arguments.
 */
#include "reskit/KitSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"
#include "reskit/KitFiles.h"
#include "reskit/VerText.h"

namespace Vantrel {
namespace {

constexpr const char* kSettingsFile = "quor.json";
constexpr const char* kServerKey = "contentServer";
constexpr const char* kLowSpeedKey = "downloadLowSpeedSeconds";
constexpr const char* kServerVariable = "QUOR_CONTENT_SERVER";
constexpr const char* kLowSpeedVariable = "QUOR_DOWNLOAD_LOW_SPEED_SECONDS";

void TakeRemoteUrl(KitSettings& settings, const std::string& url, const std::string& source) {
  if (KitSettings::IsValidRemoteUrl(url))
    settings.remoteUrl = url;
  else
    eng::Log::Error("content server address from " + source +
                    " is not an http(s) address with {0}: " + KitSettings::Masked(url));
}

void TakeLowSpeed(KitSettings& settings, std::optional<int> seconds, const std::string& source) {
  if (seconds && *seconds > 0)
    settings.lowSpeedTime = std::chrono::seconds(*seconds);
  else
    eng::Log::Error("download low-speed seconds from " + source + " must be a whole number above 0");
}

void ReadFile(KitSettings& settings, const std::filesystem::path& file) {
  // A missing file is normal and passes without a log line; only one that exists but cannot be
  // used is reported.
  if (!KitFiles::Exists(file)) return;
  std::string error;
  const std::optional<std::string> text = KitFiles::ReadAll(file, error);
  // The false argument makes a syntax error yield a discarded value instead of an exception. That
  // value, like the null of a failed read, is not an object, so the check below covers both.
  const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!json.is_object()) {
    eng::Log::Error(file.string() + " is not a JSON object; its settings are not used");
    return;
  }
  if (auto it = json.find(kServerKey); it != json.end()) {
    if (it->is_string())
      TakeRemoteUrl(settings, it->get<std::string>(), file.string());
    else
      eng::Log::Error(std::string(kServerKey) + " in " + file.string() + " is not a text");
  }
  // A fraction such as 15.5 or a quoted "15" becomes nullopt here, which TakeLowSpeed reports
  // while keeping the earlier limit.
  if (auto it = json.find(kLowSpeedKey); it != json.end())
    TakeLowSpeed(settings, it->is_number_integer() ? std::optional<int>(it->get<int>()) : std::nullopt,
                 file.string());
}

}  // namespace

KitSettings KitSettings::Read(const std::filesystem::path& persistentFolder, const Environment& environment,
                              const std::optional<std::string>& remoteUrlFlag) {
  KitSettings settings;
  // With an empty folder the joined path would be plain quor.json, looked up in the working
  // directory.
  if (!persistentFolder.empty()) ReadFile(settings, persistentFolder / kSettingsFile);
  if (environment) {
    if (std::optional<std::string> url = environment(kServerVariable))
      TakeRemoteUrl(settings, *url, kServerVariable);
    if (std::optional<std::string> seconds = environment(kLowSpeedVariable))
      TakeLowSpeed(settings, VerText::ParseInt(*seconds), kLowSpeedVariable);
  }
  if (remoteUrlFlag) TakeRemoteUrl(settings, *remoteUrlFlag, "the command line");
  return settings;
}

KitSettings KitSettings::ForProcess(const std::optional<std::string>& remoteUrlFlag) {
  return Read(
      eng::Application::persistentDataPath(),
      [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, so it neither replaces the file's value nor
        // logs an error.
        if (!value || !*value) return std::nullopt;
        return std::string(value);
      },
      remoteUrlFlag);
}

bool KitSettings::IsValidRemoteUrl(std::string_view url) {
  const bool web = url.substr(0, 7) == "http://" || url.substr(0, 8) == "https://";
  return web && url.find("{0}") != std::string_view::npos;
}

std::string KitSettings::Masked(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const std::size_t hostStart = scheme + 3;
  const std::size_t hostEnd = url.find('/', hostStart);
  const std::size_t at = url.substr(0, hostEnd).rfind('@');
  if (at == std::string_view::npos || at < hostStart) return std::string(url);
  return std::string(url.substr(0, hostStart)) + "***@" + std::string(url.substr(at + 1));
}

}  // namespace Vantrel
