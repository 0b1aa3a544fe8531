#pragma once
// The addresses the settings page and the rate-us window open, and the taps that open the hidden
// debug panel. They belong to whoever ships the game, so they are settings in quor.json (persistent
// folder); a value of the wrong kind or an address that is not http(s) is logged and the default
// kept.
//
//   quor.json: { "policyUrl": "https://...", "serviceUrl": "https://...", "storeHost": "https://...",
//                "debugTapCount": 5 }
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct ScreenSettings {
  static constexpr std::string_view kDefaultPolicyUrl = "https://static.quor.example/privacy-policy.html";
  static constexpr std::string_view kDefaultServiceUrl = "https://static.quor.example/contact.html";
  static constexpr std::string_view kDefaultStoreHost = "https://store.quor.example";
  // The store's app-details page below the host; the application id goes in its query.
  static constexpr std::string_view kAppDetailsPath = "/store/apps/details";
  static constexpr int kDefaultDebugTapCount = 5;
  static constexpr int kMaxDebugTapCount = 100;

  std::string policyUrl{kDefaultPolicyUrl};
  std::string serviceUrl{kDefaultServiceUrl};
  std::string storeHost{kDefaultStoreHost};
  int debugTapCount = kDefaultDebugTapCount;

  // "<host>/store/apps/details?id=<appId>"; empty when either part is empty.
  std::string AppDetailsUrl(std::string_view appId) const;

  static ScreenSettings Read(const std::filesystem::path& persistentFolder);
  // Read from the application's folder at the first call, unless a test installed others.
  static const ScreenSettings& Current();
  static void Use(std::optional<ScreenSettings> settings);
};
