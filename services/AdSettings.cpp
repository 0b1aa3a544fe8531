/*
 * Builds the ad settings in layers: the struct's defaults first, then the settings file, then the
 * environment, so a later source wins. A bad value is logged and leaves what the earlier layer
 * set. Current() does this once and keeps the result in a single slot, which Use() can fill
 * beforehand, replace or empty. InstallDesktopSdks() hands only the on/off switch to the desktop
 * SDKs.
 */
#include "services/AdSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "Debuger/GameLog.h"
#include "engine/kernel/Application.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AppOpenAdSdk.h"
#include "engine/sdk/DesktopAdMediationSdk.h"
#include "engine/sdk/DesktopAppOpenAdSdk.h"
#include "services/SettingsFile.h"

namespace {

constexpr const char* kEnabledKey = "ads";
constexpr const char* kSdkKeyKey = "adsSdkKey";
constexpr const char* kRewardedKey = "adsRewardedUnit";
constexpr const char* kInterstitialKey = "adsInterstitialUnit";
constexpr const char* kBannerKey = "adsBannerUnit";
constexpr const char* kAppOpenKey = "adsAppOpenUnits";
constexpr const char* kEnabledVariable = "QUOR_ADS";
constexpr const char* kSdkKeyVariable = "QUOR_ADS_SDK_KEY";

// The match is exact and in lower case. "ON" or "yes" gives nullopt rather than false, so a caller
// can tell a mistyped switch from one that is off.
std::optional<bool> ParseSwitch(const std::string& text) {
  if (text == "on" || text == "true" || text == "1") return true;
  if (text == "off" || text == "false" || text == "0") return false;
  return std::nullopt;
}

// A missing key is normal and passes silently; a wrong type or "" is logged. The message names the
// key and the file but not the value, which keeps the SDK key out of the log.
void TakeText(const nlohmann::json& json, const char* key, std::string& into, const std::string& source) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  if (it->is_string() && !it->get<std::string>().empty())
    into = it->get<std::string>();
  else
    GameLog::Error(std::string(key) + " in " + source + " is not a non-empty text; the default is kept");
}

void ReadFile(AdSettings& settings, const std::filesystem::path& persistentFolder) {
  const std::optional<nlohmann::json> file = SettingsFile::Read(persistentFolder, "ad");
  if (!file) return;
  const nlohmann::json& json = *file;
  const std::string source = (persistentFolder / SettingsFile::kName).string();
  if (const auto it = json.find(kEnabledKey); it != json.end()) {
    // Stays empty for any other JSON type: the text "1" turns ads on, while the number 1 is
    // reported and changes nothing.
    std::optional<bool> on;
    if (it->is_boolean()) on = it->get<bool>();
    if (it->is_string()) on = ParseSwitch(it->get<std::string>());
    if (on)
      settings.enabled = *on;
    else
      GameLog::Error(std::string(kEnabledKey) + " in " + source + " must be true, false, \"on\" or \"off\"");
  }
  TakeText(json, kSdkKeyKey, settings.sdkKey, source);
  TakeText(json, kRewardedKey, settings.rewardedUnit, source);
  TakeText(json, kInterstitialKey, settings.interstitialUnit, source);
  TakeText(json, kBannerKey, settings.bannerUnit, source);
  if (const auto it = json.find(kAppOpenKey); it != json.end()) {
    // The list is checked whole before anything is copied, so two entries, or three with a number
    // among them, leave all three defaults in place rather than a mix.
    const bool valid =
        it->is_array() && it->size() == settings.appOpenUnits.size() &&
        std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_string(); });
    // This leaves ReadFile, not just the block; a setting read further down would be skipped after
    // a bad list.
    if (!valid) return GameLog::Error(std::string(kAppOpenKey) + " in " + source + " must list three texts");
    for (size_t i = 0; i < settings.appOpenUnits.size(); ++i)
      settings.appOpenUnits[i] = (*it)[i].get<std::string>();
  }
}

// An empty optional means "not read yet". As a function-local static it is built on first use,
// whatever order other statics start in.
std::optional<AdSettings>& Slot() {
  static std::optional<AdSettings> settings;
  return settings;
}

}  // namespace

AdSettings AdSettings::Read(const std::filesystem::path& persistentFolder, const Environment& environment) {
  AdSettings settings;
  ReadFile(settings, persistentFolder);
  // Calling an empty std::function throws, so a caller without an environment gets the file's
  // values here.
  if (!environment) return settings;
  // With "ads": false in the file and QUOR_ADS=on, enabled ends up true; with QUOR_ADS=maybe it
  // stays false.
  if (std::optional<std::string> value = environment(kEnabledVariable)) {
    if (std::optional<bool> on = ParseSwitch(*value))
      settings.enabled = *on;
    else
      GameLog::Error(std::string(kEnabledVariable) + " must be on or off, not " + *value);
  }
  if (std::optional<std::string> key = environment(kSdkKeyVariable)) settings.sdkKey = *key;
  return settings;
}

const AdSettings& AdSettings::Current() {
  if (!Slot())
    Slot() = Read(eng::Application::persistentDataPath(), [](const char* name) -> std::optional<std::string> {
      const char* value = std::getenv(name);
      // A variable set to nothing counts as unset, so an empty QUOR_ADS_SDK_KEY does not wipe the
      // file's key.
      if (!value || !*value) return std::nullopt;
      return std::string(value);
    });
  return *Slot();
}

void AdSettings::Use(std::optional<AdSettings> settings) {
  // Passing nullopt empties the slot, so the next Current() reads the file and environment again;
  // it also ends the object that earlier Current() references point to.
  Slot() = std::move(settings);
}

void AdSettings::InstallDesktopSdks() const {
  eng::DesktopAdOptions ads;
  ads.enabled = enabled;
  eng::AdMediationSdk::Use(std::make_unique<eng::DesktopAdMediationSdk>(ads));
  eng::DesktopAppOpenOptions appOpen;
  appOpen.enabled = enabled;
  eng::AppOpenAdSdk::Use(std::make_unique<eng::DesktopAppOpenAdSdk>(appOpen));
  GameLog::Info(std::string("desktop ads ") + (enabled ? "on" : "off"));
}
