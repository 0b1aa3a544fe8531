/*
 * Taps the buttons of one home song cell and checks the coins, the unlock record, the button
 * states and whether the song starts loading. The global hooks for sounds, page events and the
 * shortfall window are replaced by ones that append text lines to one list, which the tests count.
 * The video hook only keeps the object to be rewarded, and a test then reports the video as
 * watched or skipped itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/GameObject.h"
#include "gameplay/AudioMgr.h"
#include "screens/MainWndCell.h"
#include "tests/harness/RunWorld.h"

namespace {

constexpr int kSong = 1001;
constexpr int kPrice = 300;

// A home song cell over a loadable song, with its buttons, and the sounds, events and pop-ups it
// asks for.
class SongCellUnlockTest : public quor::test::RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    // A reference into the song table, so the type and price set here are also what a lookup by id
    // finds. The cell gets its own copy further down.
    SongData& song = ReadySong(kSong, 60, {1000, 2000, 3000});
    song.UnlockType = SongDataUnlockType::Coin;
    song.UnlockNum = kPrice;
    GameSeams::playSoundFx = [this](const std::string& name) { heard_.push_back("sound " + name); };
    GameSeams::sendPageEvent = [this](const std::string& event, const std::string& page, int id, const std::string& b) {
      heard_.push_back(event + " " + page + " " + std::to_string(id) + " " + b);
    };
    GameSeams::openNoEnoughCoinWnd = [this](const SongData&) { heard_.push_back("NoEnoughCoinWnd"); };
    GameSeams::showUnlockSongAd = [this](IAdRewarded* src) { videoFor_ = src; };
    cellObject_ = eng::GameObject::Create("cell");
    cell_ = cellObject_->AddComponent<MainWndCell>();
    // The cell switches these objects on and off, so each slot needs a real one. As children of
    // the cell they go when it is destroyed.
    for (auto* slot : {&cell_->playBtn, &cell_->unlockByCoinBtn, &cell_->unlockByAdBtn, &cell_->unlockFlag,
                       &cell_->playMuiscBtn, &cell_->stopMuiscBtn, &cell_->waveRoot})
      *slot = eng::GameObject::Create("button", cellObject_);
    cell_->songData = std::make_shared<const SongData>(song);
  }
  void TearDown() override {
    eng::DestroyImmediate(cellObject_);
    // The hooks are global and capture this fixture, so they are cleared before it goes away.
    GameSeams::playSoundFx = nullptr;
    GameSeams::sendPageEvent = nullptr;
    GameSeams::openNoEnoughCoinWnd = nullptr;
    GameSeams::showUnlockSongAd = nullptr;
    RunWorld::TearDown();
  }
  static RecordDataMgr& records() { return *RecordDataMgr::Instance(); }
  // A song without a record reads as 0, the same as locked.
  static int unlockedRecord() { return records().GetRecordDataInt(RecordKey::UnlockSongList, kSong, 0); }
  int heard(const std::string& what) const { return static_cast<int>(std::ranges::count(heard_, what)); }
  bool loadStarted() const { return called("LoadingWnd.Open"); }

  eng::GameObject* cellObject_ = nullptr;
  MainWndCell* cell_ = nullptr;
  IAdRewarded* videoFor_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(SongCellUnlockTest, CoinsCoveringThePriceAreTakenOnceAndTheSongStarts) {
  // Exactly the price, 300 against 300, must be enough and leave 0.
  records().SetGame_Coin(kPrice);
  EXPECT_TRUE(cell_->ShowLockState(false).coinButton);
  cell_->OnUnlockSongByCoin();
  EXPECT_EQ(records().Game_Coin(), 0);
  EXPECT_EQ(unlockedRecord(), 1);
  EXPECT_EQ(heard("sound sound_2005"), 1);
  // Two separate events are expected: the coin button reports id 0 with code 002, and the other
  // carries the song id 1001 with code 000.
  EXPECT_EQ(heard("button_click main 0 002"), 1);
  EXPECT_EQ(heard("button_click main 1001 000"), 1);
  EXPECT_TRUE(loadStarted());
  EXPECT_TRUE(cell_->playBtn->activeSelf());
  EXPECT_FALSE(cell_->unlockFlag->activeSelf());
  EXPECT_FALSE(cell_->unlockByCoinBtn->activeSelf());

  // A second tap on a stale coin button pays nothing more.
  records().SetGame_Coin(kPrice);
  // The balance was filled up to the price again, so a second charge would be possible and would
  // show as 0 coins. What stops it is that the song is already unlocked.
  cell_->OnUnlockSongByCoin();
  EXPECT_EQ(records().Game_Coin(), kPrice);
  EXPECT_EQ(heard("sound sound_2005"), 1);
}

TEST_F(SongCellUnlockTest, CoinsShortOfThePriceOpenTheShortfallWindowAndChangeNothing) {
  // One coin short: 299 against 300.
  records().SetGame_Coin(kPrice - 1);
  // Puts the buttons into their locked state first, so the checks at the end show that the failed
  // purchase left them that way.
  cell_->ShowLockState(false);
  cell_->OnUnlockSongByCoin();
  EXPECT_EQ(records().Game_Coin(), kPrice - 1);
  EXPECT_EQ(unlockedRecord(), 0);
  EXPECT_EQ(heard("NoEnoughCoinWnd"), 1);
  // The tap is reported even though nothing is bought.
  EXPECT_EQ(heard("button_click main 0 002"), 1);
  EXPECT_EQ(heard("sound sound_2005"), 0);
  EXPECT_FALSE(loadStarted());
  EXPECT_TRUE(cell_->unlockFlag->activeSelf());
  EXPECT_FALSE(cell_->playBtn->activeSelf());
}

TEST_F(SongCellUnlockTest, AWatchedVideoUnlocksAndStartsASkippedOneDoesNot) {
  // The cell holds its song as const, so a changed copy is swapped in. The table row keeps its
  // coin type.
  SongData song = *cell_->songData;
  song.UnlockType = SongDataUnlockType::Ad;
  cell_->songData = std::make_shared<const SongData>(song);
  EXPECT_TRUE(cell_->ShowLockState(false).videoButton);
  cell_->OnUnlockSongByAd();
  // Fatal on a mismatch, because the next line calls through this pointer.
  ASSERT_EQ(videoFor_, cell_);
  videoFor_->OnAdRewarded(false);
  EXPECT_EQ(unlockedRecord(), 0);
  EXPECT_FALSE(loadStarted());
  // The same receiver gets the second result, so a skipped video must leave the cell able to take
  // a later reward.
  videoFor_->OnAdRewarded(true);
  EXPECT_EQ(unlockedRecord(), 1);
  EXPECT_EQ(heard("sound sound_2005"), 1);
  EXPECT_TRUE(loadStarted());
  EXPECT_FALSE(cell_->unlockByAdBtn->activeSelf());
  EXPECT_TRUE(cell_->playBtn->activeSelf());
}

TEST_F(SongCellUnlockTest, APreviewStartsAndStopsFromTheCell) {
  AudioMgr& audio = *AudioMgr::Instance();
  cell_->OnPlayMusicBtnClick();
  // The preview is matched by song name, not by id.
  EXPECT_TRUE(audio.IsTryListenSong(cell_->songData->Name));
  EXPECT_TRUE(audio.IsPlaying());
  EXPECT_EQ(heard("button_click main 1001 004"), 1);
  EXPECT_TRUE(cell_->stopMuiscBtn->activeSelf());
  EXPECT_TRUE(cell_->waveRoot->activeSelf());
  EXPECT_FALSE(cell_->playMuiscBtn->activeSelf());
  cell_->OnStopMusicBtnClick();
  EXPECT_FALSE(audio.IsPlaying());
  EXPECT_TRUE(cell_->playMuiscBtn->activeSelf());
  EXPECT_FALSE(cell_->stopMuiscBtn->activeSelf());
  EXPECT_FALSE(cell_->waveRoot->activeSelf());
  // One click sound for starting and one for stopping.
  EXPECT_EQ(heard("sound sound_2001"), 2);
}

TEST_F(SongCellUnlockTest, AnEmptyCellDoesNothing) {
  cell_->songData.reset();
  cell_->OnPlayBtnClick();
  // Even a granted reward must do nothing here, since there is no song to unlock or start.
  cell_->OnAdRewarded(true);
  EXPECT_FALSE(loadStarted());
  EXPECT_EQ(heard("sound sound_2005"), 0);
}

}  // namespace
