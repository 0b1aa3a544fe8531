// The screens' settings from quor.json: good values taken, bad ones refused with the default kept.
#include "screens/settings/ScreenSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace quor::test {
namespace {

// Takes the text through a real file. The ofstream is a temporary, so it is flushed and closed at
// the end of its statement, before Read opens the file.
ScreenSettings ReadWith(const std::string& json) {
  TempFolder folder("quor-screen-settings");
  std::ofstream(folder.path() / "quor.json") << json;
  return ScreenSettings::Read(folder.path());
}

TEST(ScreenSettingsTest, GoodValuesAreTakenAndBadOnesKeepTheDefault) {
  struct Case {
    const char* name;
    const char* json;
    std::string policy;
    std::string store;
    int taps;
  };
  // The expected defaults come from the class's own constants, so changing a default needs no edit
  // in the table.
  const std::string policy(ScreenSettings::kDefaultPolicyUrl);
  const std::string store(ScreenSettings::kDefaultStoreHost);
  const int taps = ScreenSettings::kDefaultDebugTapCount;
  // A field that a text leaves out must also come back as its default. For the taps, 9 is taken, 0
  // and 1000 are refused, and "5" is refused because it is a string.
  const Case cases[] = {
      {"no file values", "{}", policy, store, taps},
      {"all good", R"({"policyUrl": "https://a.test/p", "storeHost": "http://s.test", "debugTapCount": 9})",
       "https://a.test/p", "http://s.test", 9},
      {"not http", R"({"policyUrl": "file:///etc/passwd", "storeHost": "javascript:x"})", policy, store, taps},
      {"option-like", R"({"policyUrl": "--help"})", policy, store, taps},
      {"wrong kinds", R"({"policyUrl": 3, "debugTapCount": "5"})", policy, store, taps},
      {"taps out of range", R"({"debugTapCount": 0})", policy, store, taps},
      {"too many taps", R"({"debugTapCount": 1000})", policy, store, taps},
      {"not an object", "[1, 2]", policy, store, taps},
      {"not JSON", "{", policy, store, taps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenSettings s = ReadWith(c.json);
    EXPECT_EQ(s.policyUrl, c.policy);
    EXPECT_EQ(s.storeHost, c.store);
    EXPECT_EQ(s.debugTapCount, c.taps);
  }
}

TEST(ScreenSettingsTest, AnOversizedFileOrAFolderInItsPlaceIsNotUsed) {
  // The file stays valid JSON with a good policy address, so its size, just over 128 KiB, is the
  // only reason left for the default.
  const std::string padding(128 * 1024, 'x');
  const ScreenSettings big = ReadWith(R"({"policyUrl": "https://a.test/p", "pad": ")" + padding + R"("})");
  EXPECT_EQ(big.policyUrl, ScreenSettings::kDefaultPolicyUrl);
  TempFolder folder("quor-screen-settings");
  // The path exists but is a directory, so a check for existence alone would not be enough.
  std::filesystem::create_directory(folder.path() / "quor.json");
  EXPECT_EQ(ScreenSettings::Read(folder.path()).storeHost, ScreenSettings::kDefaultStoreHost);
}

TEST(ScreenSettingsTest, TheAppDetailsAddressJoinsHostPathAndId) {
  ScreenSettings s;
  // The host ends in a slash, yet the joined address must hold one slash before "store", not two.
  s.storeHost = "https://store.test/";
  EXPECT_EQ(s.AppDetailsUrl("com.x.y"), "https://store.test/store/apps/details?id=com.x.y");
  // Without an id, or below without a host, the result is empty rather than half an address.
  EXPECT_EQ(s.AppDetailsUrl(""), "");
  s.storeHost.clear();
  EXPECT_EQ(s.AppDetailsUrl("com.x.y"), "");
}

}  // namespace
}  // namespace quor::test
