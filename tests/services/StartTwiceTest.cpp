// Two starts of the game on one fresh data folder, through the calls the boot makes at start-up:
// the analytics files hold whole JSON lines, the start events of each start, and the first-launch
// event only once.
#include <gtest/gtest.h>

#include <fstream>

#include "core/RecordDataMgr.h"
#include "core/tables/ConfigState.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Engine.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteStore.h"
#include "services/SdkMgr.h"
#include "tests/support/TempFolder.h"

namespace quor::test {
namespace {

using Json = nlohmann::json;

class StartTwiceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EndProcess();
    eng::Application::SetPersistentDataPath({});
  }

  // What the boot does for the analytics, in its order: the store on the data folder, the
  // desktop services over it, records (which tell the first launch), then InitSdk.
  void StartProcess() {
    eng::Application::SetPersistentDataPath(data.path());
    eng::Prefs::Use(eng::SqliteStore::Open(data.path() / eng::kPrefsFileName));
    eng::TrackingService::Use(nullptr);
    eng::AppAnalyticsService::Use(nullptr);
    eng::AttributionService::Use(nullptr);
    ConfigState::isConfigFinish = true;
    SdkMgr::ConnectToRecords();
    RecordDataMgr::Instance()->InitRecordData();
    SdkMgr::Instance()->InitSdk();
  }
  // Everything a process holds goes with it.
  void EndProcess() {
    eng::Engine::Reset();
    RecordDataMgr::DestroyInstanceForTest();
    ConfigState::isConfigFinish = false;
    eng::Prefs::Use(nullptr);
    eng::TrackingService::Use(nullptr);
    eng::AppAnalyticsService::Use(nullptr);
    eng::AttributionService::Use(nullptr);
  }

  std::vector<Json> Lines(const char* file) const {
    std::vector<Json> lines;
    std::ifstream in(data.path() / eng::kAnalyticsFolder / file);
    std::string line;
    while (std::getline(in, line)) {
      const Json parsed = Json::parse(line, nullptr, false);
      EXPECT_TRUE(parsed.is_object()) << file << ": not a JSON object: " << line;
      lines.push_back(parsed);
    }
    return lines;
  }

  TempFolder data{"quor-start-twice"};
};

TEST_F(StartTwiceTest, FirstLaunchEventsOnceStartEventsEveryTime) {
  StartProcess();
  EXPECT_TRUE(SdkMgr::Instance()->isFirst);
  EndProcess();
  StartProcess();
  EXPECT_FALSE(SdkMgr::Instance()->isFirst);
  EndProcess();

  std::vector<std::string> events;
  std::vector<bool> isFirst;
  for (const Json& line : Lines(eng::kTrackingFile)) {
    ASSERT_TRUE(line.contains("t") && line.contains("event") && line.contains("props") &&
                line.contains("super"));
    const std::string event = line["event"];
    if (event.starts_with("$")) continue;
    events.push_back(event);
    if (event == "game_start") isFirst.push_back(line["props"]["is_first"].get<bool>());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"device_active", "game_start", "load_ta_success", "game_start",
                                              "load_ta_success"}));
  EXPECT_EQ(isFirst, (std::vector<bool>{true, false}));

  // The install report goes to attribution at every start, with the tracking ids.
  int installs = 0;
  for (const Json& line : Lines(eng::kAttributionFile)) {
    if (line["event"] != "af_install") continue;
    ++installs;
    EXPECT_TRUE(line["super"].contains("ta_distinct_id"));
  }
  EXPECT_EQ(installs, 2);
}

}  // namespace
}  // namespace quor::test
