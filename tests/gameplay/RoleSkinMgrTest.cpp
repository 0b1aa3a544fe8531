/*
 * Checks how skins are previewed, earned by playing, equipped and owned. RoleSkinMgr announces
 * previews and finds the skin that the number of games played has earned, while SkinRecords keeps
 * the equipped and unlocked skins in the record store. The tests fill the skin table and the
 * records first and then query both, so the results depend on those two sources.
 */
#include "gameplay/RoleSkinMgr.h"

#include <gtest/gtest.h>
#include <vector>
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SkinData.h"
#include "gameplay/SkinRecords.h"
#include "tests/harness/RunWorld.h"

namespace {

class RoleSkinTest : public quor::test::RunWorld {
 protected:
  static RoleSkinMgr& skins() { return *RoleSkinMgr::Instance(); }
  static RecordDataMgr& records() { return *RecordDataMgr::Instance(); }
  // Fills in the table row for this id. For a skin earned by games, the number is the count of
  // games it needs.
  void AddSkin(int id, int type, int number) {
    Skin(id).ConsumptionType = type;
    Skin(id).ConsumptionNumber = number;
  }
};

TEST_F(RoleSkinTest, EveryPreviewWriteIsAnnouncedAlsoForTheSameId) {
  std::vector<int> heard;
  skins().OnPreviewSkinChange.AddListener([&](int id) { heard.push_back(id); });
  skins().SetPreviewSkinId(3);
  skins().SetPreviewSkinId(3);
  skins().SetPreviewSkinId(5);
  EXPECT_EQ(heard, (std::vector<int>{3, 3, 5}));
  EXPECT_EQ(skins().PreviewSkinId(), 5);
}

TEST_F(RoleSkinTest, FreeSkinIsTheFirstLockedGamesSkinInTableOrderWhoseCountIsReached) {
  AddSkin(1, SkinRecords::kFree, 0);
  AddSkin(2, SkinRecords::kByCoins, 1);  // a priced skin never counts, whatever its number
  AddSkin(3, SkinRecords::kByGames, 5);
  AddSkin(4, SkinRecords::kByGames, 3);
  AddSkin(5, SkinRecords::kByGames, 2);
  records().SetGamePlayStatisticsCount(4);
  records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, 5);  // already earned
  // With four games played, skin 3 still needs five, skin 4 needs three and is reached, and skin 5
  // is already unlocked, so skin 4 is the answer.
  ASSERT_NE(skins().GetFreeSkin(), nullptr);
  EXPECT_EQ(skins().GetFreeSkin()->SkinId, 4);

  records().SetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, 4);
  EXPECT_EQ(skins().GetFreeSkin(), nullptr) << "skin 3 needs five games";
  EXPECT_TRUE(skins().WillGetFreeSkin()) << "the fifth game reaches skin 3";
  // From three games the next one makes four, still short of the five that skin 3 needs.
  records().SetGamePlayStatisticsCount(3);
  EXPECT_FALSE(skins().WillGetFreeSkin());
}

TEST_F(RoleSkinTest, EquippedSkinIsTheSavedOneOrTheConfiguredDefault) {
  Config(19, 7);
  EXPECT_EQ(SkinRecords::EquippedSkinId(), 7);
  SkinRecords::Equip(2);
  EXPECT_EQ(SkinRecords::EquippedSkinId(), 2);
  SkinRecords::Equip(0);
  EXPECT_EQ(SkinRecords::EquippedSkinId(), 7) << "a saved 0 means none";
}

TEST_F(RoleSkinTest, OwnershipByTypeAndRecord) {
  struct Case {
    int type;
    bool unlockedRecord;
    bool owned;
  };
  const Case cases[] = {
      {SkinRecords::kFree, false, true},    {SkinRecords::kByCoins, false, false}, {SkinRecords::kByCoins, true, true},
      {SkinRecords::kByVideo, false, false}, {SkinRecords::kByVideo, true, true},  {SkinRecords::kByGames, false, false},
      {SkinRecords::kByGames, true, true},
  };
  int id = 10;
  for (const Case& c : cases) {
    // Each case gets an id of its own, 11 to 17, so an unlock stored for one case cannot make a
    // later one owned.
    ++id;
    SkinData skin;
    skin.SkinId = id;
    skin.ConsumptionType = c.type;
    if (c.unlockedRecord) SkinRecords::Unlock(id);
    EXPECT_EQ(SkinRecords::IsOwned(skin), c.owned) << "type " << c.type << " record " << c.unlockedRecord;
  }
}

TEST_F(RoleSkinTest, EquipAndUnlockReachTheStoreAndSurviveARestart) {
  std::vector<int> equipped;
  records().OnSelectSkinUpdate.AddListener([&](int id) { equipped.push_back(id); });
  SkinRecords::Unlock(6);
  SkinRecords::Equip(6);
  EXPECT_EQ(equipped, (std::vector<int>{6}));

  // Also discards the listener added above. Later calls fetch the instance anew, so no reference
  // to the old one may be kept across this line.
  RecordDataMgr::DestroyInstanceForTest();  // a new process reads the store
  EXPECT_EQ(SkinRecords::EquippedSkinId(), 6);
  EXPECT_TRUE(SkinRecords::IsUnlockedRecord(6));
  EXPECT_FALSE(SkinRecords::IsUnlockedRecord(7));
}

}  // namespace
