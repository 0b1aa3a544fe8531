/*
 * Checks that the record, channel, song and global-table singletons work together once
 * TableSeams::ConnectToRecords has joined them. Each test puts what it needs into the fixture's
 * text map or into the records, asks a manager for its answer and compares a group, a table name
 * or a configuration value. Store, clock and locale are replaced in SetUp, so the results don't
 * depend on the machine.
 */
#include "core/tables/TableSeams.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/SongDataManager.h"
#include "engine/device/SystemLocale.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"
#include "tests/core/tables/TableTestSupport.h"

namespace {

using tables_test::TablesTest;

class TableSeamsTest : public TablesTest {
 protected:
  eng::LogCapture quiet;  // the change check writes to the platform log

  void SetUp() override {
    TablesTest::SetUp();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    eng::WallClock::SetForTest(eng::DateTime(2026, 12, 17, 12, 0, 0));
    eng::SystemLocale::SetForTest({eng::SystemLanguage::English, std::string()});
    // The managers are process-wide singletons, so instances left by an earlier test must go
    // before this one sets its table text.
    Fresh();
    texts["Tables/Channel"] = "c\nId\tName\tPercent\n1\ta\t0.5\n2\tb\t0.5\n";
    ConfigState::isConfigFinish = true;
    TableSeams::ConnectToRecords();
  }
  void TearDown() override {
    Fresh();
    ChannelDataManager::SetRecords({});
    SongDataManager::SetGameChannelSource(nullptr);
    SongDataManager::SetPlatformSource(nullptr);
    eng::SystemLocale::ResetForTest();
    eng::WallClock::ResetToSystem();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    TablesTest::TearDown();
  }
  static void Fresh() {
    RecordDataMgr::DestroyInstanceForTest();
    ChannelDataManager::DestroyInstanceForTest();
    SongDataManager::DestroyInstanceForTest();
    GlobalDataManager::DestroyInstanceForTest();
  }
};

TEST_F(TableSeamsTest, TheTestGroupIsDrawnFromTheChannelTableAndItsChangeIsRemembered) {
  eng::Random::Seed(7);
  RecordDataMgr::Instance()->InitRecordData();
  const std::string group = RecordDataMgr::Instance()->GameChannel();
  EXPECT_TRUE(group == "a" || group == "b") << group;
  // The remembered text is each row's name and percent run together in row order, so a with 0.5
  // and b with 0.5 give a0.5b0.5.
  EXPECT_EQ(eng::Prefs::Current().GetString("LastChannelData"), "a0.5b0.5");

  // The next process sees the same table: no change.
  ChannelDataManager::DestroyInstanceForTest();
  // The new instance can only know the earlier table through the text kept in Prefs, which
  // outlives it.
  EXPECT_FALSE(ChannelDataManager::Instance()->CheckChangeChannel());
}

TEST_F(TableSeamsTest, TheSongTableFollowsTheSavedTestGroupOnIos) {
  ConfigState::isConfigFinish = false;  // only the name matters here
  SongDataManager::SetPlatformSource([] { return SongTablePlatform::IOS; });
  RecordDataMgr::Instance()->SetChannel("iossong");
  EXPECT_EQ(SongDataManager::Instance()->TableName(), "Tables/SoundDataIOS104");
  RecordDataMgr::Instance()->SetChannel("star5");
  // The same instance is asked again after the group changes, so the name has to follow the
  // current group and not the first answer.
  EXPECT_EQ(SongDataManager::Instance()->TableName(), "Tables/SoundDataIOS");
}

TEST_F(TableSeamsTest, ConfigurationValuesComeFromTheGlobalTable) {
  // Row 11 carries its text in StringValue, which GetTipKeys splits at the slash into a and b.
  texts["Tables/GlobalData"] = "c\nIndex\tValue\tStringValue\n19\t3\t\n11\t0\ta/b\n";
  GlobalDataManager* config = GlobalDataManager::Instance();
  EXPECT_EQ(config->GetConfigValue(19), 3);
  config->SetConfingValue(19, 5);
  EXPECT_EQ(config->GetConfigValue(19), 5);
  EXPECT_EQ(config->GetTipKeys(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
