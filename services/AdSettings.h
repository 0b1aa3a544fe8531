#pragma once
// The ad SDKs' key and unit ids, and whether ads are on at all. These are client values every
// installed copy carries, yet they belong to whoever ships the game, so they are settings: quor.json
// in the persistent folder, then the environment; the defaults are the sample values.
//
//   quor.json: { "ads": false, "adsSdkKey": "...", "adsRewardedUnit": "...", "adsInterstitialUnit": "...",
//                "adsBannerUnit": "...", "adsAppOpenUnits": ["...", "...", "..."] }
//   environment: QUOR_ADS=off (or on), QUOR_ADS_SDK_KEY
// A value of the wrong kind is logged and the default kept. The key is never logged.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct AdSettings {
  static constexpr std::string_view kDefaultSdkKey =
      "tQ9mZr2Lx7VbN4cY1dKe8Jw5Hs0Fg3Pu6Ai_Ty2Ro9Mn4Xl7Dq1We8Sb5Cv0Gk3Zh6Jp-Uf9Nt2Yx7Lm4Rb1Qe";
  static constexpr std::string_view kDefaultRewardedUnit = "e81f6c2d09a4b73c";
  static constexpr std::string_view kDefaultInterstitialUnit = "c3d95e0a7f26b184";
  static constexpr std::string_view kDefaultBannerUnit = "96d2b0e7a3c1f548";
  // App-open units in the publisher/unit form.
  static constexpr std::array<std::string_view, 3> kDefaultAppOpenUnits = {
      "5190286604213935/4821570036", "5190286604213935/6038142257", "5190286604213935/2957403168"};

  bool enabled = true;
  std::string sdkKey{kDefaultSdkKey};
  std::string rewardedUnit{kDefaultRewardedUnit};
  std::string interstitialUnit{kDefaultInterstitialUnit};
  std::string bannerUnit{kDefaultBannerUnit};
  std::array<std::string, 3> appOpenUnits{std::string(kDefaultAppOpenUnits[0]),
                                          std::string(kDefaultAppOpenUnits[1]),
                                          std::string(kDefaultAppOpenUnits[2])};

  using Environment = std::function<std::optional<std::string>(const char* name)>;
  static AdSettings Read(const std::filesystem::path& persistentFolder, const Environment& environment);

  // The settings in use: read from the application's folder and the process's environment at the
  // first call, unless a test or the boot installed others.
  static const AdSettings& Current();
  static void Use(std::optional<AdSettings> settings);

  // Desktop ad SDKs that follow these settings (ads off: no fill anywhere), installed as the ones
  // the game uses.
  void InstallDesktopSdks() const;
};
