// The content server setting: quor.json, then the environment, then the command line.
#include "reskit/KitSettings.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/kernel/Log.h"
#include "tests/reskit/KitFixture.h"

namespace quor::test {
namespace {

using Vantrel::KitSettings;

// The map is captured by value, so the returned lookup stays usable after the argument is gone. A
// name that is not in the map answers nullopt, which is different from a variable set to an empty
// string.
KitSettings::Environment From(std::map<std::string, std::string> variables) {
  return [variables](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// The sources are added one at a time over the same folder, so each check shows what the newest
// one overrides and what still shows through from below.
TEST(KitSettingsTest, ALaterSourceWinsAndABadValueIsSkipped) {
  TempFolder folder("quor-settings");
  eng::LogCapture log;
  EXPECT_EQ(KitSettings::Read(folder.path(), From({})).remoteUrl, KitSettings::kDefaultRemoteUrl);

  WriteFile(folder.path() / "quor.json",
            R"({ "contentServer": "https://file.test/{0}", "downloadLowSpeedSeconds": 30 })");
  const KitSettings fromFile = KitSettings::Read(folder.path(), From({}));
  EXPECT_EQ(fromFile.remoteUrl, "https://file.test/{0}");
  EXPECT_EQ(fromFile.lowSpeedTime, std::chrono::seconds(30));

  const auto environment =
      From({{"QUOR_CONTENT_SERVER", "http://env.test/c/{0}"}, {"QUOR_DOWNLOAD_LOW_SPEED_SECONDS", "7"}});
  const KitSettings fromEnvironment = KitSettings::Read(folder.path(), environment);
  EXPECT_EQ(fromEnvironment.remoteUrl, "http://env.test/c/{0}");
  EXPECT_EQ(fromEnvironment.lowSpeedTime, std::chrono::seconds(7));
  EXPECT_EQ(KitSettings::Read(folder.path(), environment, "https://flag.test/{0}").remoteUrl,
            "https://flag.test/{0}");

  // Each address breaks one rule: two have a scheme other than http or https, one lacks the {0}
  // placeholder. The result is the environment's address, so a rejected flag falls back to the
  // next source down and not straight to the default.
  for (const char* bad : {"ftp://x/{0}", "https://no-placeholder/", "file:///etc/{0}"}) {
    EXPECT_EQ(KitSettings::Read(folder.path(), environment, std::string(bad)).remoteUrl,
              "http://env.test/c/{0}")
        << bad;
  }
  // Zero is not accepted as a limit, so the 30 seconds from quor.json stay in force.
  EXPECT_EQ(KitSettings::Read(folder.path(), From({{"QUOR_DOWNLOAD_LOW_SPEED_SECONDS", "0"}})).lowSpeedTime,
            std::chrono::seconds(30));
  EXPECT_GE(log.Count(eng::LogChannel::Error, "content server address"), 3);
}

TEST(KitSettingsTest, AFileThatIsNotJsonIsLoggedAndIgnored) {
  TempFolder folder("quor-settings");
  WriteFile(folder.path() / "quor.json", "{ not json");
  eng::LogCapture log;
  EXPECT_EQ(KitSettings::Read(folder.path(), From({})).remoteUrl, KitSettings::kDefaultRemoteUrl);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "quor.json is not a JSON object"));
}

TEST(KitSettingsTest, CredentialsAreMaskedForTheLog) {
  // Only the part between the scheme and the host is masked. An @ after the first slash belongs to
  // the path, and a colon before a port is no sign of credentials.
  EXPECT_EQ(KitSettings::Masked("https://user:pw@cdn.test/a/{0}"), "https://***@cdn.test/a/{0}");
  EXPECT_EQ(KitSettings::Masked("https://cdn.test/a@b/{0}"), "https://cdn.test/a@b/{0}");
  EXPECT_EQ(KitSettings::Masked("http://127.0.0.1:80/{0}"), "http://127.0.0.1:80/{0}");
}

}  // namespace
}  // namespace quor::test
