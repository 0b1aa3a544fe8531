/*
 * Drives the free gift window on top of an open result window. The gift travels in a std::any, so
 * the tests can pass a skin, a song or something else. A press on adBtn with a usable gift closes
 * both windows and opens the loading window, and the tests then look at the records, the sounds
 * and the song set to play.
 */
#include "screens/result/FreeGiveWnd.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "tests/screens/result/ResultWorld.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kPlayed = 1001;

class FreeGiveWndTest : public ResultWorld {
 protected:
  void SetUp() override {
    ResultWorld::SetUp();
    Songs(kPlayed, 1004);
    Song(1002).UnlockType = SongDataUnlockType::Coin;  // locked: skipped by the gift's next song
    Skin(6).SkinName = "skin_name_6";
    Skin(6).BgId = {1};
    EndRun({.songId = kPlayed, .stars = 3, .process = 1});
    OpenResult();
  }
  // The returned reference is for use while the window is open. After a press that closes it, the
  // tests ask the static Exist instead.
  static FreeGiveWnd& OpenWith(std::any gift) {
    GlobalFunc::OpenWnd<FreeGiveWnd>(nullptr, std::move(gift));
    return *FreeGiveWnd::Instance();
  }
};

TEST_F(FreeGiveWndTest, ASkinGiftsPlayEquipsItStartsTheNextPlayableSongAndClosesBothWindows) {
  FreeGiveWnd& w = OpenWith(Skin(6));
  EXPECT_FALSE(w.headParts.author->gameObject()->activeSelf());
  EXPECT_FALSE(w.headParts.playSongBtn->gameObject()->activeSelf());
  EXPECT_FALSE(w.headParts.stopSongBtn->gameObject()->activeSelf());
  w.adBtn->onClick.Invoke();
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SelectedRoleSkin, 0, 0), 6);
  EXPECT_EQ(heard("sound sound_2001"), 1);
  EXPECT_FALSE(FreeGiveWnd::Exist());
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_TRUE(called("LoadingWnd.Open"));
  // Song 1001 was played and 1002 is locked by coins, so the next playable song is 1003.
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->SongId, 1003);
}

TEST_F(FreeGiveWndTest, ASongGiftPreviewsAtOnceAndPlayStartsIt) {
  FreeGiveWnd& w = OpenWith(Song(1004));
  EXPECT_EQ(TextOf(w.headParts.musicName), "song1004");
  EXPECT_FALSE(w.headParts.playSongBtn->gameObject()->activeSelf());
  EXPECT_TRUE(w.headParts.stopSongBtn->gameObject()->activeSelf());
  w.headParts.stopSongBtn->onClick.Invoke();
  EXPECT_TRUE(w.headParts.playSongBtn->gameObject()->activeSelf());
  w.adBtn->onClick.Invoke();
  EXPECT_EQ(heard("button_click free 1004 000"), 1);
  EXPECT_FALSE(FreeGiveWnd::Exist());
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->SongId, 1004);
}

TEST_F(FreeGiveWndTest, WithoutAGiftPlayDoesNothing) {
  // An int is neither a skin nor a song, so the press finds nothing to give and both windows stay.
  FreeGiveWnd& w = OpenWith(42);
  w.adBtn->onClick.Invoke();
  EXPECT_TRUE(FreeGiveWnd::Exist());
  EXPECT_TRUE(ResultWnd::Exist());
  EXPECT_FALSE(called("LoadingWnd.Open"));
}

}  // namespace
}  // namespace quor::test
