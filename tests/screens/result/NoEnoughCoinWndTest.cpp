/*
 * Drives the window for an item the player can't afford, a song or a skin, with 120 coins against
 * prices of 300 and 500. A press on adBtn leaves the waiting receiver in videoFor, and the test
 * then plays the video's outcome by calling OnAdRewarded itself. Only an outcome of true unlocks.
 * A song then goes on to the loading window, while a skin is equipped with no load.
 */
#include "screens/result/NoEnoughCoinWnd.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "gameplay/RoleSkinMgr.h"
#include "tests/screens/result/ResultWorld.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kSong = 1003;
constexpr int kSkin = 4;

class NoEnoughCoinWndTest : public ResultWorld {
 protected:
  void SetUp() override {
    ResultWorld::SetUp();
    SongData& song = ReadySong(kSong, 30, {1000});
    song.UnlockType = SongDataUnlockType::Coin;
    song.UnlockNum = 300;
    Skin(kSkin).ConsumptionNumber = 500;
    RecordDataMgr::Instance()->SetGame_Coin(120);
    // Starts the preview away from kSkin, so that finding kSkin there later proves the reward set
    // it.
    RoleSkinMgr::Instance()->SetPreviewSkinId(0);
    SetDelta(0.1f);
  }
  static NoEnoughCoinWnd& OpenFor(std::any item) {
    GlobalFunc::OpenWnd<NoEnoughCoinWnd>(nullptr, std::move(item));
    return *NoEnoughCoinWnd::Instance();
  }
  // The getter takes the id and then the default, while SetRecordDataInt takes the value and then
  // the id.
  static int Record(std::string_view key, int id) { return RecordDataMgr::Instance()->GetRecordDataInt(key, id, 0); }
};

TEST_F(NoEnoughCoinWndTest, ASongShowsTheCoinsInRedAgainstThePriceAndPreviewsAtOnce) {
  NoEnoughCoinWnd& w = OpenFor(Song(kSong));
  EXPECT_EQ(TextOf(w.needNum), "<Color=#ff1800>120</Color>/300");
  EXPECT_EQ(w.type, NoEnoughCoinWnd::NoEnoughCoinType::Song);
  // The preview may already be playing or its clip may only have been asked for; either shows that
  // it started.
  EXPECT_TRUE(AudioMgr::Instance()->IsTryListenSong(Song(kSong).Name) || songRequests(Song(kSong).File) > 0);
  EXPECT_FALSE(w.headParts.playSongBtn->gameObject()->activeSelf());
  EXPECT_TRUE(w.headParts.stopSongBtn->gameObject()->activeSelf());
  EXPECT_EQ(heard("button_click insuffcient 1003 004"), 1);
  EXPECT_EQ(heard("showBanner"), 1);
}

TEST_F(NoEnoughCoinWndTest, TheSkipButtonShowsTwoSecondsAfterTheWindow) {
  NoEnoughCoinWnd& w = OpenFor(Song(kSong));
  // With frames of 0.1 s, the checks fall at 1.9 s and 2.1 s, one frame on each side of the two
  // seconds.
  StepSeconds(1.9);
  EXPECT_FALSE(w.skipBtn->gameObject()->activeSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(w.skipBtn->gameObject()->activeSelf());
  w.skipBtn->onClick.Invoke();
  EXPECT_FALSE(NoEnoughCoinWnd::Exist());
  EXPECT_EQ(heard("sound sound_2004"), 1);
  EXPECT_EQ(heard("hideBanner"), 1);
}

TEST_F(NoEnoughCoinWndTest, ARewardedSongIsUnlockedAndLoadedAndASkinEquippedWithoutALoad) {
  NoEnoughCoinWnd& song = OpenFor(Song(kSong));
  song.adBtn->onClick.Invoke();
  EXPECT_EQ(heard("button_click insuffcient 1003 403"), 1);
  ASSERT_EQ(videoFor, &song);
  // A video that earns nothing must leave the window open, so the same receiver can still be
  // rewarded afterwards.
  videoFor->OnAdRewarded(false);
  EXPECT_TRUE(NoEnoughCoinWnd::Exist());
  videoFor->OnAdRewarded(true);
  EXPECT_EQ(Record(RecordKey::UnlockSongList, kSong), 1);
  EXPECT_EQ(heard("sound sound_2005"), 1);
  EXPECT_TRUE(called("LoadingWnd.Open"));
  EXPECT_FALSE(NoEnoughCoinWnd::Exist());

  // Drops the noted sounds and calls, not the player's data: the coins still read 120 below, while
  // LoadingWnd.Open must count as not called.
  ClearRecords();
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::UseDiyTex, 1, 0);
  NoEnoughCoinWnd& skin = OpenFor(Skin(kSkin));
  EXPECT_EQ(TextOf(skin.needNum), "<Color=#ff1800>120</Color>/500");
  EXPECT_FALSE(skin.headParts.author->gameObject()->activeSelf());
  skin.adBtn->onClick.Invoke();
  EXPECT_EQ(heard("button_click insuffcient 0 403"), 1);
  videoFor->OnAdRewarded(true);
  EXPECT_EQ(Record(RecordKey::UnlockRoleSkinList, kSkin), 1);
  EXPECT_EQ(Record(RecordKey::SelectedRoleSkin, 0), kSkin);
  EXPECT_EQ(Record(RecordKey::UseDiyTex, 0), 0);
  EXPECT_EQ(RoleSkinMgr::Instance()->PreviewSkinId(), kSkin);
  EXPECT_FALSE(called("LoadingWnd.Open"));
  EXPECT_FALSE(NoEnoughCoinWnd::Exist());
}

TEST_F(NoEnoughCoinWndTest, ARewardedUnlockOverTheResultClosesTheResultBeforeTheLoad) {
  SongData& played = ReadySong(1001, 30, {1000});
  EndRun({.songId = 1001, .stars = 1, .process = 0.5f});
  (void)played;
  OpenResult();
  NoEnoughCoinWnd& w = OpenFor(Song(kSong));
  const int resets = poolResets();
  // Starts as true so that the last check fails if the hook never runs.
  bool resultOpenAtLoad = true;
  // The earlier hook is kept and called from the new one, since the check on LoadingWnd.Open still
  // relies on it.
  const auto before = RunHooks::Current().windows.openLoading;
  RunHooks::Current().windows.openLoading = [&] {
    resultOpenAtLoad = ResultWnd::Exist();
    before();
  };
  w.adBtn->onClick.Invoke();
  videoFor->OnAdRewarded(true);
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_EQ(poolResets(), resets + 1);  // the level was unloaded
  EXPECT_TRUE(called("LoadingWnd.Open"));
  EXPECT_FALSE(resultOpenAtLoad);
}

}  // namespace
}  // namespace quor::test
