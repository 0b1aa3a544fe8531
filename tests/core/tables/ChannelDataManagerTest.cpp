/*
 * Checks how the channel table's changes are noticed across process starts. The manager joins the
 * rows into one text, stores it under "ChannelData" and compares it with "LastChannelData", which
 * is written when the test calls SaveChannelData. Both values go through replaceable record
 * functions, by default the preferences.
 */
#include "core/tables/ChannelDataManager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "tests/core/tables/TableTestSupport.h"

namespace {

using tables_test::TablesTest;

class ChannelDataManagerTest : public TablesTest {
 protected:
  eng::LogCapture quiet;  // the change check writes to the platform log

  void SetUp() override {
    TablesTest::SetUp();
    eng::Prefs::Use(nullptr);
    ChannelDataManager::DestroyInstanceForTest();
    // The names and percents of these rows join to "a0.5b0.25"; the ids take no part.
    texts["Tables/Channel"] = "c\nId\tName\tPercent\n1\ta\t0.5\n2\tb\t0.25\n";
    ConfigState::isConfigFinish = true;
  }
  void TearDown() override {
    ChannelDataManager::DestroyInstanceForTest();
    // Drops record functions that refer to a finished test's local map.
    ChannelDataManager::SetRecords({});
    eng::Prefs::Use(nullptr);
    TablesTest::TearDown();
  }

  // A new process over the same store.
  static ChannelDataManager* Restart() {
    // What the instance remembered is lost while stored values stay, as between two real starts.
    ChannelDataManager::DestroyInstanceForTest();
    return ChannelDataManager::Instance();
  }
};

TEST_F(ChannelDataManagerTest, AChangedTableIsReportedOncePerProcess) {
  eng::LogCapture log;
  ChannelDataManager* manager = ChannelDataManager::Instance();
  // Nothing has been saved yet, so the first check counts as a change; the second is false though
  // still unsaved.
  EXPECT_TRUE(manager->CheckChangeChannel());
  EXPECT_EQ(eng::Prefs::Current().GetString("ChannelData"), "a0.5b0.25");
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "表格更新"), 1);
  EXPECT_FALSE(manager->CheckChangeChannel());
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "表格更新"), 1);

  // Not saved: the next process sees the change again.
  EXPECT_TRUE(Restart()->CheckChangeChannel());
}

TEST_F(ChannelDataManagerTest, ASavedTableIsUnchangedAfterARestartUntilItsRowsChange) {
  ChannelDataManager::Instance()->CheckChangeChannel();
  ChannelDataManager::Instance()->SaveChannelData();
  EXPECT_EQ(eng::Prefs::Current().GetString("LastChannelData"), "a0.5b0.25");
  EXPECT_FALSE(Restart()->CheckChangeChannel());

  // One percent differs, making "a0.5b0.5" against the saved "a0.5b0.25".
  texts["Tables/Channel"] = "c\nId\tName\tPercent\n1\ta\t0.5\n2\tb\t0.5\n";
  EXPECT_TRUE(Restart()->CheckChangeChannel());
}

TEST_F(ChannelDataManagerTest, TheRecordsCanComeFromElsewhere) {
  std::map<std::string, std::string> records{{"LastChannelData", "a0.5b0.25"}};
  ChannelDataManager::SetRecords(
      {[&](const std::string& key) { return records[key]; },
       [&](const std::string& key, const std::string& value) { records[key] = value; }});
  EXPECT_FALSE(ChannelDataManager::Instance()->CheckChangeChannel());
  EXPECT_EQ(records["ChannelData"], "a0.5b0.25");
  EXPECT_FALSE(eng::Prefs::Current().HasKey("ChannelData"));
}

}  // namespace
