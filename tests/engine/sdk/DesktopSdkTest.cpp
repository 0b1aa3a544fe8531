/*
 * Checks the desktop SDK classes that write analytics, app events and attribution as lines of JSON
 * into files of their own. Each test works in a fresh temporary folder, makes calls, then reads
 * the file back with ReadLines and compares events and properties. Files are read while the
 * writing object still lives, so a line must have reached the file when its call returns. Ids are
 * kept in the process-wide Prefs, which the fixture therefore empties before and after each test.
 */
#include "engine/sdk/DesktopSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/kernel/Log.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/Prefs.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

// A missing file gives an empty list, because the stream fails to open and the loop never starts.
// Ordered JSON keeps keys as written, which lets tests compare dumped text.
std::vector<Json> ReadLines(const std::filesystem::path& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions turned off a bad line comes back as a discarded value. It fails the check
    // below but is still added, so line counts stay true.
    Json parsed = Json::parse(line, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
    lines.push_back(parsed);
  }
  return lines;
}

class DesktopSdkTest : public ::testing::Test {
 protected:
  // A null store makes Prefs fall back to an empty memory store, so no id from an earlier test is
  // found.
  void SetUp() override { Prefs::Use(nullptr); }
  void TearDown() override {
    Prefs::Use(nullptr);
    WallClock::ResetToSystem();
  }
  std::filesystem::path Folder() const { return temp.path() / kAnalyticsFolder; }
  quor::test::TempFolder temp{"quor-sdk"};
};

TEST_F(DesktopSdkTest, TrackingWritesTypedLinesWithTheSuperProperties) {
  DesktopTracking tracking(Folder());
  tracking.SetSuperProperties(Properties{{"ram", std::int32_t{2048}}, {"brand", std::string("Box")}});
  tracking.Track("game_start", Properties{{"is_first", true}, {"value", 0.012}, {"f", 0.25f}});
  tracking.Track("load_ta_success", std::nullopt);
  tracking.UserSet(Properties{{"last_game_start_time", std::string("2026-12-17 15:04:05")}});

  const auto lines = ReadLines(Folder() / kTrackingFile);
  // Four calls, four lines: setting the super properties writes a line of its own, which is why
  // the first event sits at index 1.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "$super_set");
  EXPECT_EQ(lines[1]["event"], "game_start");
  // Comparing the dumped text checks key order and number form too: 0.25f must come out as 0.25
  // and 0.012 without extra digits.
  EXPECT_EQ(lines[1]["props"].dump(), R"({"is_first":true,"value":0.012,"f":0.25})");
  EXPECT_EQ(lines[1]["super"].dump(), R"({"ram":2048,"brand":"Box"})");
  // An event tracked without properties has null here, not an empty object.
  EXPECT_TRUE(lines[2]["props"].is_null());
  EXPECT_EQ(lines[3]["event"], "$user_set");
}

TEST_F(DesktopSdkTest, TimesAreLocalWithTheirOffset) {
  WallClock::SetForTest(DateTime(2026, 12, 17, 15, 4, 5, 7, DateTimeKind::Local));
  const std::string t = IsoLocalTimeNow();
  // The 7 milliseconds must be padded to .007. The offset is matched only by shape, since it
  // depends on the time zone of the machine.
  EXPECT_TRUE(std::regex_match(t, std::regex(R"(2026-12-17T15:04:05\.007[+-]\d\d:\d\d)"))) << t;
}

TEST_F(DesktopSdkTest, FirstOnlyEventsAndSetOnceValuesSurviveARestart) {
  // Each pass builds a new tracking object on the same folder and settings, which plays the part
  // of a restart. Of four TrackFirst and two UserSetOnce calls, one each may reach the file, and
  // the value kept is that of the first start.
  for (int start = 0; start < 2; ++start) {
    DesktopTracking tracking(Folder());
    tracking.TrackFirst("device_active");
    tracking.TrackFirst("device_active");
    tracking.UserSetOnce(Properties{{"first_regist_time", std::string(start == 0 ? "first" : "second")}});
  }
  const auto lines = ReadLines(Folder() / kTrackingFile);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "device_active");
  EXPECT_EQ(lines[1]["event"], "$user_set_once");
  EXPECT_EQ(lines[1]["props"]["first_regist_time"], "first");
}

TEST_F(DesktopSdkTest, SwitchedOffTrackingWritesNothing) {
  DesktopTracking tracking(Folder());
  tracking.EnableTracking(false);
  tracking.Track("game_start", std::nullopt);
  tracking.TrackFirst("device_active");
  // The file must not even be created, so neither the constructor nor a dropped event may open it
  // for writing.
  EXPECT_FALSE(std::filesystem::exists(Folder() / kTrackingFile));
}

TEST_F(DesktopSdkTest, AppAnalyticsAndAttributionKeepTheirOwnFiles) {
  DesktopAppAnalytics app(Folder());
  app.LogEvent("ad_impression", AppParams{{"value", 0.012}, {"n", std::int64_t{7}}, {"u", std::string("1")}});
  DesktopAttribution attribution(Folder());
  attribution.SetAdditionalData({{"ta_distinct_id", "d"}});
  attribution.Start();
  attribution.SendEvent("af_install", {});
  attribution.SendEvent("Total_Ads_Revenue_001", {{"currency", "USD"}, {"value", "0.012"}});

  const auto appLines = ReadLines(Folder() / kAppAnalyticsFile);
  ASSERT_EQ(appLines.size(), 1u);
  // Typed parameters keep their type: 7 is a number while the string "1" stays quoted. Attribution
  // below takes strings, so its "0.012" is quoted.
  EXPECT_EQ(appLines[0]["props"].dump(), R"({"value":0.012,"n":7,"u":"1"})");
  const auto attribution_lines = ReadLines(Folder() / kAttributionFile);
  ASSERT_EQ(attribution_lines.size(), 4u);
  EXPECT_EQ(attribution_lines[3]["props"].dump(), R"({"currency":"USD","value":"0.012"})");
  // Data set before the events is carried along in the "super" part of a later line.
  EXPECT_EQ(attribution_lines[3]["super"].dump(), R"({"ta_distinct_id":"d"})");
}

TEST_F(DesktopSdkTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
  // A folder where the file should be: every open fails.
  std::filesystem::create_directories(Folder() / kTrackingFile);
  LogCapture capture;
  DesktopTracking tracking(Folder());
  tracking.Track("a", std::nullopt);
  tracking.Track("b", std::nullopt);
  // Two events fail to be written, yet one error is logged, so a broken disk does not flood the
  // log.
  EXPECT_EQ(capture.Count(LogChannel::Error, "cannot write"), 1);

  // An empty path is a separate case with its own message: Append returns false and does not
  // throw.
  JsonLinesFile nowhere{std::filesystem::path()};
  EXPECT_FALSE(nowhere.Append(Json::object()));
  EXPECT_EQ(capture.Count(LogChannel::Error, "no data folder"), 1);
}

TEST_F(DesktopSdkTest, IdsAreUuidsKeptInTheSettings) {
  DesktopTracking tracking(Folder());
  const std::string device = tracking.DeviceId();
  // The pattern asks for a version 4 UUID: the third group starts with 4 and the fourth with 8, 9,
  // a or b.
  EXPECT_TRUE(std::regex_match(
      device, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << device;
  EXPECT_EQ(DesktopTracking(Folder()).DeviceId(), device);
  EXPECT_NE(tracking.DistinctId(), device);
  // Pins the settings key. Under another name the ids already stored would not be found again.
  EXPECT_EQ(Prefs::Current().GetString("TrackingDeviceId"), device);
}

}  // namespace
}  // namespace eng
