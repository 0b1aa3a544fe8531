/*
 * Reads the ad settings from a quor.json in a temporary folder and from a replaceable environment
 * lookup. The tests check the layers (defaults, then the file, then the environment), and that a
 * bad value is logged and leaves the default in place.
 */
#include "services/AdSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/kernel/Log.h"
#include "tests/support/TempFolder.h"

namespace quor::test {
namespace {

// An empty text means no file at all, which differs from a file with bad content. The stream is a
// temporary that closes at the end of its statement, so the text is on disk before Read opens it.
// The folder goes away on return; the settings are returned by value.
AdSettings ReadWith(const std::string& json, std::map<std::string, std::string> env = {}) {
  TempFolder folder("quor-ad-settings");
  if (!json.empty()) std::ofstream(folder.path() / "quor.json") << json;
  return AdSettings::Read(folder.path(), [env](const char* name) -> std::optional<std::string> {
    const auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
}

TEST(AdSettingsTest, DefaultsAreTheSampleValues) {
  const AdSettings s = ReadWith("");
  EXPECT_TRUE(s.enabled);
  // Comparing the lengths keeps the key itself out of the message when this fails.
  EXPECT_EQ(s.sdkKey.size(), AdSettings::kDefaultSdkKey.size());
  EXPECT_EQ(s.rewardedUnit, "e81f6c2d09a4b73c");
  EXPECT_EQ(s.interstitialUnit, "c3d95e0a7f26b184");
  EXPECT_EQ(s.bannerUnit, "96d2b0e7a3c1f548");
  EXPECT_EQ(s.appOpenUnits[2], "5190286604213935/2957403168");
}

TEST(AdSettingsTest, TheFileAndThenTheEnvironmentOverrideThem) {
  struct Case {
    const char* name;
    std::string json;
    std::map<std::string, std::string> env;
    bool enabled;
    std::string key;
  };
  const Case cases[] = {
      {"file off", R"({"ads": false})", {}, false, std::string(AdSettings::kDefaultSdkKey)},
      {"file text off", R"({"ads": "off", "adsSdkKey": "k1"})", {}, false, "k1"},
      {"environment wins",
       R"({"ads": true, "adsSdkKey": "k1"})",
       {{"QUOR_ADS", "off"}, {"QUOR_ADS_SDK_KEY", "k2"}},
       false,
       "k2"},
      {"environment on",
       R"({"ads": false})",
       {{"QUOR_ADS", "on"}},
       true,
       std::string(AdSettings::kDefaultSdkKey)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AdSettings s = ReadWith(c.json, c.env);
    EXPECT_EQ(s.enabled, c.enabled);
    EXPECT_EQ(s.sdkKey, c.key);
  }
  // Every unit can be set from the file. The app-open units have to come as a full list of three,
  // as the next test's "only one" row shows.
  const AdSettings units = ReadWith(
      R"({"adsRewardedUnit": "r", "adsInterstitialUnit": "i", "adsBannerUnit": "b", "adsAppOpenUnits": ["a", "b", "c"]})");
  EXPECT_EQ(units.rewardedUnit, "r");
  EXPECT_EQ(units.interstitialUnit, "i");
  EXPECT_EQ(units.bannerUnit, "b");
  EXPECT_EQ(units.appOpenUnits[1], "b");
}

TEST(AdSettingsTest, BadValuesAreLoggedAndTheDefaultsKept) {
  struct Case {
    const char* json;
    std::map<std::string, std::string> env;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"ads": 3})", {}, "ads in"},
      {R"({"adsRewardedUnit": 7})", {}, "adsRewardedUnit"},
      {R"({"adsAppOpenUnits": ["only one"]})", {}, "three texts"},
      {"not json", {}, "not a JSON object"},
      {"", {{"QUOR_ADS", "maybe"}}, "QUOR_ADS must be on or off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    eng::LogCapture capture;
    const AdSettings s = ReadWith(c.json, c.env);
    // All rows leave the ads switched on, even those whose bad value was meant for the switch: a 3
    // or "maybe" counts as no setting, not as off.
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.rewardedUnit, AdSettings::kDefaultRewardedUnit);
    EXPECT_EQ(s.appOpenUnits[0], AdSettings::kDefaultAppOpenUnits[0]);
    EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, c.logged));
  }
}

TEST(AdSettingsTest, TheKeyIsNeverLogged) {
  eng::LogCapture capture;
  // Both the file and the environment hold a bad switch value here, so errors are logged while the
  // key is being read from the same file.
  ReadWith(R"({"ads": 3, "adsSdkKey": "secret-key-123"})", {{"QUOR_ADS", "maybe"}});
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find("secret-key-123"), std::string::npos);
}

}  // namespace
}  // namespace quor::test
