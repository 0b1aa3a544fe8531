// The shipped tables load through their managers and fit together: every id a table names exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/tables/BlockData.h"
#include "core/tables/ChangeData.h"
#include "core/tables/ChannelDataManager.h"
#include "core/tables/EffectData.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/GuideTipData.h"
#include "core/tables/ItemData.h"
#include "core/tables/MainUIData.h"
#include "core/tables/RewardData.h"
#include "core/tables/SceneData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongDataManager.h"
#include "engine/device/SystemLocale.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Log.h"

namespace {

// Each test starts with the managers destroyed, so the first Instance() call reads the shipped
// content again and its errors land in this test's log.
class ShippedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("QUOR_SOURCE_DIR");
    eng::Application::SetContentPath(std::filesystem::path(source ? source : ".") / "content");
    // The flag has to be true before a manager is first touched: one created earlier stays empty
    // until Reload.
    ConfigState::isConfigFinish = true;
    // The song table is chosen by device language, so English is fixed here to keep the result
    // independent of the machine.
    eng::SystemLocale::SetForTest({eng::SystemLanguage::English, std::string()});
    Fresh();
  }
  void TearDown() override {
    Fresh();
    ConfigState::isConfigFinish = false;
    eng::SystemLocale::ResetForTest();
    eng::Application::SetContentPath({});
  }
  // A manager that a new test here uses has to be added to this list, or it keeps rows loaded by
  // an earlier test.
  static void Fresh() {
    GlobalDataManager::DestroyInstanceForTest();
    SongDataManager::DestroyInstanceForTest();
    SkinDataManager::DestroyInstanceForTest();
    ItemDataManager::DestroyInstanceForTest();
    SceneDataManager::DestroyInstanceForTest();
    ChangeDataManager::DestroyInstanceForTest();
    BlockDataManager::DestroyInstanceForTest();
    EffectDataManager::DestroyInstanceForTest();
    RewardDataManager::DestroyInstanceForTest();
    MainUIDataManager::DestroyInstanceForTest();
    GuideTipManager::DestroyInstanceForTest();
    ChannelDataManager::DestroyInstanceForTest();
  }

  eng::LogCapture log;  // the tables must load without a single error line
};

// The assertion on the row stops the test at the first missing id, which lets the lines after the
// loop dereference ids 2, 11, 16, 17, 19, 22 and 26 without a check.
TEST_F(ShippedTablesTest, EveryConfigurationIdTheGameReadsHasARow) {
  const GlobalDataManager* config = GlobalDataManager::Instance();
  for (int id :
       {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 32}) {
    SCOPED_TRACE(id);
    const GlobalData* row = config->GetItem(id);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->GlobalKey.empty());
    // Row 11 carries its data in StringValue, checked after the loop to contain a slash, so its
    // Value may be zero.
    if (id != 11) {
      EXPECT_GT(row->Value, 0);
    }
  }
  EXPECT_NE(config->GetItem(11)->StringValue.find('/'), std::string::npos);
  // Ids 16 and 17 are fractions of the screen; 22 and 26 are chances.
  for (int id : {2, 16, 17, 22, 26}) EXPECT_LT(config->GetItem(id)->Value, 1) << id;
  // The default skin exists.
  EXPECT_NE(SkinDataManager::Instance()->GetItem(static_cast<int>(config->GetItem(19)->Value)), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ShippedTablesTest, SongsNameExistingScenesAndStartWithAFreeTutorial) {
  const auto songs = SongDataManager::Instance()->GetAllItem();
  ASSERT_NE(songs, nullptr);
  // The count is fixed, so adding or removing a shipped song means changing it here too.
  ASSERT_EQ(songs->size(), 8u);
  EXPECT_EQ(songs->front().UnlockType, SongDataUnlockType::Free);
  for (const SongData& song : *songs) {
    SCOPED_TRACE(song.Name);
    EXPECT_FALSE(song.Note.empty());
    EXPECT_FALSE(song.File.empty());
    EXPECT_GE(song.Hard, 1);
    EXPECT_GT(song.speed, 0);
    // Exactly three entries are required before index 2 is read; the last must lie strictly below
    // PortalOver.
    ASSERT_EQ(song.StarProgess.size(), 3u);
    EXPECT_LT(song.StarProgess[2], song.PortalOver);
    EXPECT_LT(song.TryStart, song.TryEnd);
    ASSERT_FALSE(song.Scene.empty());
    for (int scene : song.Scene) EXPECT_NE(SceneDataManager::Instance()->GetItem(scene), nullptr) << scene;
    if (song.Section > 0) {
      EXPECT_NE(MainUIDataManager::Instance()->GetItem(song.Section), nullptr);
    }
  }
  EXPECT_TRUE(log.Lines().empty());
}

// Walks the references from the skin down: each BgId entry is a ChangeData id, and that row in
// turn names one BlockId and a list of EffectColorId entries.
TEST_F(ShippedTablesTest, SkinsThemesTilesAndEffectsReferToEachOther) {
  const auto skins = SkinDataManager::Instance()->GetAllItem();
  ASSERT_NE(skins, nullptr);
  for (const SkinData& skin : *skins) {
    ASSERT_FALSE(skin.BgId.empty());
    for (int theme : skin.BgId) {
      const ChangeData* change = ChangeDataManager::Instance()->GetItem(theme);
      ASSERT_NE(change, nullptr) << theme;
      EXPECT_NE(BlockDataManager::Instance()->GetItem(change->BlockId), nullptr) << theme;
      for (int effect : change->EffectColorId)
        EXPECT_NE(EffectDataManager::Instance()->GetItem(effect), nullptr);
    }
  }
  const ItemData* tap = ItemDataManager::Instance()->GetItem(1101);
  const ItemData* hold = ItemDataManager::Instance()->GetItem(1201);
  ASSERT_NE(tap, nullptr);
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(tap->Type, ItemType::click);
  EXPECT_EQ(hold->Type, ItemType::press);
  EXPECT_GT(tap->DefaultLength, 0);
  std::set<std::string> scenes;
  // Collecting into a set makes the comparison independent of row order; a new scene name fails it
  // until the expected set is extended.
  for (const SceneData& scene : *SceneDataManager::Instance()->GetAllItem()) scenes.insert(scene.Name);
  EXPECT_EQ(scenes, (std::set<std::string>{"Game01", "Game02", "Game03"}));
  EXPECT_GT(GuideTipManager::Instance()->GetAllCount(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ShippedTablesTest, RewardsGrantLockedSongsAndTestGroupsShareAllNewPlayers) {
  for (const RewardData& reward : *RewardDataManager::Instance()->GetAllItem()) {
    // Only for reward type 2 is RewardSum read as a song id; other rewards are skipped.
    if (reward.RewardType != 2) continue;
    const SongData* song = SongDataManager::Instance()->GetItem(reward.RewardSum);
    ASSERT_NE(song, nullptr) << reward.StarNum;
    EXPECT_NE(song->UnlockType, SongDataUnlockType::Free) << reward.StarNum;
  }
  float total = 0;
  std::set<std::string> groups;
  for (const ChannelData& channel : *ChannelDataManager::Instance()->GetAllItem()) {
    total += channel.Percent;
    groups.insert(channel.Name);
  }
  // The sum is compared exactly, not within a tolerance, so the shares, added as floats in row
  // order, must come to 1.0f precisely.
  EXPECT_EQ(total, 1.0f);
  EXPECT_EQ(groups,
            (std::set<std::string>{"default", "defaultnew", "star5", "iossong", "endless", "revivewill"}));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
