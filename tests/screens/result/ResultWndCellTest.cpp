/*
 * Checks the song cells of a live result window, found through the list's scroller and not built
 * by hand. The fixture gives the songs after the played one different unlock rules, Open ends a
 * run and shows its result, and CellFor then finds the cell of a song. Clicks are followed to the
 * sounds, the records and the song that is played next. A second fixture holds song clips back, so
 * that a test decides when music arrives.
 */
#include "screens/result/ResultWndCell.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "gameplay/AudioMgr.h"
#include "screens/result/ResultWndList.h"
#include "tests/screens/HomeScreenFixture.h"
#include "tests/screens/result/ResultWorld.h"

namespace quor::test {
namespace {

constexpr int kPlayed = 1001;

// Cells as the result list gives them out, over songs 1001 (played) to 1004.
class ResultWndCellTest : public ResultWorld {
 protected:
  void SetUp() override {
    ResultWorld::SetUp();
    Songs(kPlayed, 1004);
    // Gives songs 1001 to 1004 the difficulties 1 to 4, so each has a badge of its own.
    for (int id = kPlayed; id <= 1004; ++id) Song(id).Hard = id - 1000;
    Song(1002).UnlockType = SongDataUnlockType::CoinAndAd;
    Song(1003).UnlockType = SongDataUnlockType::Coin;
    Song(1003).UnlockNum = 300;
    SetDelta(0.05f);
  }
  // Looks only through the scroller's active cells and skips those of other types, such as the
  // reward bar. It gives null if no active cell shows the song, and only after Open is there a
  // list to search.
  ResultWndCell* CellFor(int songId) {
    for (auto* cell : list()->scroller->ActiveCellViews())
      if (auto* c = dynamic_cast<ResultWndCell*>(cell); c && c->songData && c->songData->SongId == songId) return c;
    return nullptr;
  }
  static ResultWndList* list() { return ResultWnd::Instance()->WndObject()->GetComponent<ResultWndList>(); }
  // Ends a half-finished run on song 1001 and opens its result. Song tables, channel and rewards
  // have to be set before this call, since the rows are made for what is there at opening.
  void Open() {
    EndRun({.songId = kPlayed, .stars = 1, .process = 0.5f});
    OpenResult();
    Step(2);
  }
  static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(ResultWndCellTest, RowsAre222HighWithTheRewardBarOf195FirstInTheStar5Group) {
  Open();
  ASSERT_EQ(list()->rows().size(), 3u);  // 1002, 1003 locked, then 1004 playable
  EXPECT_FLOAT_EQ(list()->GetCellViewSize(*list()->scroller, 0), 222);
  ResultWnd::Instance()->Close();
  // Set while the result is closed, so the next opening builds its list with the bar in row 0 and
  // the three songs in rows 1 to 3.
  RecordDataMgr::Instance()->SetChannel("star5");
  Reward(10, 1, 50);
  Open();
  ASSERT_EQ(list()->rows().size(), 4u);
  EXPECT_FLOAT_EQ(list()->GetCellViewSize(*list()->scroller, 0), 195);
  for (int row = 1; row < 4; ++row) EXPECT_FLOAT_EQ(list()->GetCellViewSize(*list()->scroller, row), 222);
}

TEST_F(ResultWndCellTest, LockedCellsShowTheirUnlockAndBadgesFollowTheDifficultyNames) {
  Open();
  ResultWndCell* video = CellFor(1002);
  ResultWndCell* coin = CellFor(1003);
  ResultWndCell* free = CellFor(1004);
  ASSERT_TRUE(video && coin && free);
  EXPECT_TRUE(Shown(video->unlockFlag));
  EXPECT_TRUE(Shown(video->unlockByAdBtn));
  EXPECT_FALSE(Shown(video->playBtn));
  EXPECT_FALSE(Shown(video->unlockByCoinBtn));
  EXPECT_TRUE(Shown(coin->unlockByCoinBtn));
  EXPECT_FALSE(Shown(coin->unlockByAdBtn));
  EXPECT_EQ(TextOf(coin->priceText), "300");
  EXPECT_TRUE(Shown(free->playBtn));
  EXPECT_FALSE(Shown(free->unlockFlag));
  EXPECT_EQ(TextOf(free->priceText), "");
  // Song 1004 is "crazy" (5 letters), 1002 "hard"; "expert" has 6.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(free->hardGroup->GetChild(i)->activeSelf(), i == 3) << i;
  // Hidden badges are measured too. In this one cell, "expert" with six letters is 174 wide and
  // "hard" with four is 140.
  EXPECT_FLOAT_EQ(free->hardGroup->GetChild(2)->GetComponent<eng::RectTransform>()->sizeDelta().x, 174);
  EXPECT_FLOAT_EQ(free->hardGroup->GetChild(1)->GetComponent<eng::RectTransform>()->sizeDelta().x, 140);

  video->bgButton->GetComponent<eng::Button>()->onClick.Invoke();  // a CoinAndAd song: the whole cell does nothing
  EXPECT_EQ(heard("video"), 0);
  EXPECT_TRUE(ResultWnd::Exist());
}

TEST_F(ResultWndCellTest, PlayReportsThePlayedSongAndLeavesTheResultForTheCellsSong) {
  Open();
  CellFor(1004)->playBtn->GetComponent<eng::Button>()->onClick.Invoke();
  // The report carries the song of the finished run, 1001, while the song to play next is the
  // cell's own, 1004.
  EXPECT_EQ(heard("button_click result 1001 000"), 1);
  EXPECT_EQ(heard("sound sound_2001"), 1);
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_TRUE(called("LoadingWnd.Open"));
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->SongId, 1004);
}

TEST_F(ResultWndCellTest, AnUnlockInACellPutsTheRecommendationRecordBack) {
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // Five games are past the three from which opening a result moves the recommendation record. The
  // record starts at 1 here, so the move to 3 and the way back can both be seen.
  records.SetGamePlayStatisticsCount(5);
  records.SetRecordDataInt(RecordKey::ResultRecommendList, 1, 0);
  Open();
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::ResultRecommendList, 0, 0), 3);  // moved on to the last locked
  // Covers the price of 300, so the press buys the song at once.
  records.SetGame_Coin(1000);
  CellFor(1003)->unlockByCoinBtn->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::UnlockSongList, 1003, 0), 1);
  // The unlock restores the value from before the opening, which is 1 and not the default of 0.
  EXPECT_EQ(records.GetRecordDataInt(RecordKey::ResultRecommendList, 0, 0), 1);
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->SongId, 1003);
}

// The same cells with song clips that arrive when the test hands them over.
class ResultCellPreviewTest : public ResultWndCellTest {
 protected:
  // The held clips go in after the base SetUp, so that they are the source in use. AudioClipSource
  // owns them; clips_ only borrows them and holds as long as this source stays in place.
  void SetUp() override {
    ResultWndCellTest::SetUp();
    auto clips = std::make_unique<HeldClips>();
    clips_ = clips.get();
    AudioClipSource::Use(std::move(clips));
  }
  static void Click(const eng::Ref<eng::GameObject>& button) { button->GetComponent<eng::Button>()->onClick.Invoke(); }
  // Both buttons are checked, since a cell that showed neither or both would be in no proper
  // state.
  static bool Previewing(const ResultWndCell& cell) { return Shown(cell.stopMuiscBtn) && !Shown(cell.playMuiscBtn); }
  HeldClips* clips_ = nullptr;
};

TEST_F(ResultCellPreviewTest, APreviewStaysOnItsCellThroughEarlierMusicArrivingAndGoesWithTheNextPreview) {
  Open();
  ResultWndCell* coin = CellFor(1003);
  ResultWndCell* free = CellFor(1004);
  ASSERT_TRUE(coin && free);
  AudioMgr& audio = *AudioMgr::Instance();
  // Leaves two requests waiting once the preview is clicked. The older one must not reset the cell
  // when it arrives.
  audio.PlayBGMMusic(Song(kPlayed), true, 0, 0, nullptr);  // still on its way when the preview starts
  Click(free->playMuiscBtn);
  EXPECT_TRUE(Previewing(*free));
  clips_->Deliver();  // the earlier music arrives first, then the preview
  Step(2);
  ASSERT_TRUE(audio.IsTryListenSong(free->songData->Name));
  EXPECT_TRUE(Previewing(*free)) << "music replaced by the waiting preview does not reset its cell";

  // From here the coin cell takes the preview over. The swap shows at the click, before the new
  // clip has arrived.
  Click(coin->playMuiscBtn);
  EXPECT_TRUE(Previewing(*coin));
  EXPECT_FALSE(Previewing(*free)) << "another cell's preview resets this one";
  clips_->Deliver();
  Step(2);
  EXPECT_TRUE(audio.IsTryListenSong(coin->songData->Name));
  EXPECT_TRUE(Previewing(*coin));
  EXPECT_FALSE(Previewing(*free));
}

}  // namespace
}  // namespace quor::test
