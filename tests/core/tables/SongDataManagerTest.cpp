/*
 * Checks which song table is picked and read for a given device, and what a cloned song keeps. A
 * test fixes the language, the platform and the test group through static hooks, then asks the
 * manager for its table name or rows. The name is worked out when asked for, while the rows change
 * only on a parse, so a new choice needs Reload before its songs appear. The hooks are shared by
 * the whole process, and teardown clears them after the instance is destroyed.
 */
#include "core/tables/SongDataManager.h"

#include <gtest/gtest.h>

#include "engine/device/SystemLocale.h"
#include "tests/core/tables/TableTestSupport.h"

namespace {

using eng::SystemLanguage;
using tables_test::TablesTest;

class SongDataManagerTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    SongDataManager::DestroyInstanceForTest();
  }
  void TearDown() override {
    SongDataManager::DestroyInstanceForTest();
    // The sources and debugStr are static and outlive the instance; left set, they would leak into
    // the test of the defaults.
    SongDataManager::SetPlatformSource(nullptr);
    SongDataManager::SetGameChannelSource(nullptr);
    SongDataManager::debugStr.clear();
    eng::SystemLocale::ResetForTest();
    TablesTest::TearDown();
  }

  static void UseDevice(SystemLanguage language, SongTablePlatform platform, std::string group) {
    eng::SystemLocale::SetForTest({language, std::string()});
    SongDataManager::SetPlatformSource([platform] { return platform; });
    SongDataManager::SetGameChannelSource([group] { return group; });
  }
};

TEST_F(SongDataManagerTest, TheTableFollowsLanguagePlatformAndTestGroup) {
  struct Case {
    SystemLanguage language;
    SongTablePlatform platform;
    const char* group;
    const char* table;
  };
  // The suffix comes from the language, _pt or _es and none for the others here. Only on IOS does
  // the group matter: iossong turns SoundDataIOS into SoundDataIOS104, while default, star5 and an
  // empty group stay with SoundDataIOS.
  const Case cases[] = {
      {SystemLanguage::Portuguese, SongTablePlatform::Android, "iossong", "Tables/SoundData_pt"},
      {SystemLanguage::Portuguese, SongTablePlatform::Android, "default", "Tables/SoundData_pt"},
      {SystemLanguage::Portuguese, SongTablePlatform::IOS, "iossong", "Tables/SoundDataIOS104_pt"},
      {SystemLanguage::Portuguese, SongTablePlatform::IOS, "default", "Tables/SoundDataIOS_pt"},
      {SystemLanguage::Spanish, SongTablePlatform::Android, "iossong", "Tables/SoundData_es"},
      {SystemLanguage::Spanish, SongTablePlatform::IOS, "iossong", "Tables/SoundDataIOS104_es"},
      {SystemLanguage::Spanish, SongTablePlatform::IOS, "default", "Tables/SoundDataIOS_es"},
      {SystemLanguage::German, SongTablePlatform::Android, "iossong", "Tables/SoundData"},
      {SystemLanguage::German, SongTablePlatform::IOS, "iossong", "Tables/SoundDataIOS104"},
      {SystemLanguage::German, SongTablePlatform::IOS, "", "Tables/SoundDataIOS"},
      {SystemLanguage::English, SongTablePlatform::IOS, "star5", "Tables/SoundDataIOS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    UseDevice(c.language, c.platform, c.group);
    // The same instance answers for each case, so TableName has to read the sources on every call
    // rather than keep its first answer.
    EXPECT_EQ(SongDataManager::Instance()->TableName(), c.table);
  }
}

TEST_F(SongDataManagerTest, TheDefaultsAreTheAndroidBranchAndTheSystemLanguage) {
  eng::SystemLocale::SetForTest({SystemLanguage::Spanish, std::string("MX")});
  EXPECT_EQ(SongDataManager::Instance()->TableName(), "Tables/SoundData_es");
}

// Both tables hold song 1 under different names, so reading the wrong one shows as One instead of
// Um.
TEST_F(SongDataManagerTest, TheChosenTableIsTheOneParsed) {
  texts["Tables/SoundData_pt"] = "c\nSongId\tName\n1\tUm\n";
  texts["Tables/SoundData"] = "c\nSongId\tName\n1\tOne\n";
  ConfigState::isConfigFinish = true;
  UseDevice(SystemLanguage::Portuguese, SongTablePlatform::Android, "");
  ASSERT_NE(SongDataManager::Instance()->GetItem(1), nullptr);
  EXPECT_EQ(SongDataManager::Instance()->GetItem(1)->Name, "Um");
}

TEST_F(SongDataManagerTest, TheDebugPanelsChoiceReplacesTheAutomaticOne) {
  texts["Tables/SoundData"] = "c\nSongId\tName\n1\tOne\n";
  texts["Tables/SoundDataIOS_es"] = "c\nSongId\tName\n1\tUno\n";
  ConfigState::isConfigFinish = true;
  UseDevice(SystemLanguage::English, SongTablePlatform::Android, "");
  SongDataManager* manager = SongDataManager::Instance();
  EXPECT_EQ(manager->GetItem(1)->Name, "One");

  // Entry 3 is Tables/SoundDataIOS_es and wins over English on Android, which would give
  // Tables/SoundData.
  SongDataManager::debugStr = std::string(SongDataManager::tableList[3]);
  manager->Reload();
  EXPECT_EQ(manager->TableName(), "Tables/SoundDataIOS_es");
  EXPECT_EQ(manager->GetItem(1)->Name, "Uno");
}

// The three excluded fields get non-default values in the source, so the zeros and false at the
// end prove that Clone left them out.
TEST(SongDataTest, CloneCopiesAllButSortIdDiyFlagAndSongType) {
  SongData song;
  song.SongId = 9;
  song.SortId = 4;
  song.Name = "n";
  song.Cover = "c";
  song.UnlockType = SongDataUnlockType::CoinAndAd;
  song.Scene = {1001, 1002};
  song.StarProgess = {1, 2, 3};
  song.TryEnd = 12.5f;
  song.isDiy = true;
  song.speed = 0.7f;
  song.Section = 2;
  song.HideSectionOnRecommondOn = true;
  song.SongType = 2;
  const SongData copy = SongData::Clone(song);
  EXPECT_EQ(copy.SongId, 9);
  EXPECT_EQ(copy.Name, "n");
  EXPECT_EQ(copy.Cover, "c");
  EXPECT_EQ(copy.UnlockType, SongDataUnlockType::CoinAndAd);
  EXPECT_EQ(copy.Scene, song.Scene);
  EXPECT_EQ(copy.StarProgess, song.StarProgess);
  EXPECT_EQ(copy.TryEnd, 12.5f);
  EXPECT_EQ(copy.speed, 0.7f);
  EXPECT_EQ(copy.Section, 2);
  EXPECT_TRUE(copy.HideSectionOnRecommondOn);
  EXPECT_EQ(copy.SortId, 0);
  EXPECT_FALSE(copy.isDiy);
  EXPECT_EQ(copy.SongType, 0);
}

}  // namespace
