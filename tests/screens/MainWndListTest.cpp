/*
 * Checks the home window's list and music without drawing it. Switching tags rebuilds the entries
 * and notes the top row of the tag being left; coming back offers that row once as a jump. The
 * music follows the last song played, or the first row when there is none, and an empty song table
 * leaves both list and music empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "gameplay/AudioMgr.h"
#include "screens/MainWnd.h"
#include "tests/harness/RunWorld.h"

namespace {

std::vector<int> SongIds(const std::vector<HomeListEntry>& entries) {
  std::vector<int> ids;
  for (const HomeListEntry& e : entries)
    if (const SongData* s = SongOf(e)) ids.push_back(s->SongId);
  return ids;
}

// The home window over the fixture's song table.
class MainWndListTest : public quor::test::RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    for (int id = 1; id <= 30; ++id) {
      SongData& s = Song(id);
      // Even ids get Hard 2, so tag 5 lists exactly 15 of the 30 songs.
      s.Hard = id % 2 == 0 ? 2 : 3;
      s.Name = "song" + std::to_string(id);
      s.File = "file" + std::to_string(id);
      ScriptSong(s.File, quor::test::LoadScript::AtOnce(), 30);
    }
  }
  std::shared_ptr<MainWnd> home_ = MainWnd::Instance();
};

TEST_F(MainWndListTest, TagsSwitchListsAndAPlaceIsKeptUntilTheTagIsShownAgain) {
  home_->RefreshUI(0);
  EXPECT_EQ(SongIds(home_->entries()).size(), 30u);
  home_->SelectTag(5, 12);  // tag 0 left with row 12 at the top
  EXPECT_EQ(home_->tagIndex, 5);
  EXPECT_EQ(SongIds(home_->entries()), (std::vector<int>{30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}));
  EXPECT_EQ(home_->lastJump(), std::nullopt);
  home_->RefreshUI(5);  // a rebuild of the same tag, as after a run
  // The second argument belongs to the tag being left: 3 is stored for tag 5, while the jump
  // reported is the 12 stored earlier for tag 0.
  home_->SelectTag(0, 3);
  EXPECT_EQ(home_->lastJump(), 12);
  home_->RefreshUI(0);
  EXPECT_EQ(home_->lastJump(), std::nullopt);  // used once
  home_->SelectTag(5, 0);
  EXPECT_EQ(home_->lastJump(), 3);
  home_->SelectTag(6, 20);  // tag 5 left at row 20, beyond its 15 rows
  // The stored row 20 does not exist in a list of 15, so it gives no jump instead of one past the
  // end.
  home_->SelectTag(5, 0);   // tag 6 left at the top
  EXPECT_EQ(home_->lastJump(), std::nullopt);
  home_->SelectTag(6, 0);
  EXPECT_EQ(home_->lastJump(), std::nullopt);
}

TEST_F(MainWndListTest, HomeMusicIsTheLastRunSongElseTheFirstRow) {
  AudioMgr& audio = *AudioMgr::Instance();
  home_->PlayBGM();
  EXPECT_TRUE(audio.IsPlaying("file1"));
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::LastGameMusic, 7, 0);
  home_->PlayBGM();
  EXPECT_TRUE(audio.IsPlaying("file7"));
}

// Adds no songs, unlike the fixture above, so the song table stays empty.
class MainWndEmptyTableTest : public quor::test::RunWorld {};

TEST_F(MainWndEmptyTableTest, AnEmptySongTablePlaysNothingAndListsNoSongs) {
  const auto home = MainWnd::Instance();
  home->PlayBGM();
  EXPECT_FALSE(AudioMgr::Instance()->IsPlaying());
  home->RefreshUI(0);
  EXPECT_TRUE(home->entries().empty());
}

}  // namespace
