/*
 * Follows the result window from the end of a run to the way out. EndRun sets the outcome,
 * OpenResult shows it, and the tests then press buttons or call the ad callbacks OnAdRewarded and
 * OnAdiClosedEvent themselves. Time moves only through Step and StepSeconds in frames of 0.1 s, so
 * stars, crowns and coins can be checked at set moments. Counters may already hold a value, so
 * several checks compare with one read before the action.
 */
#include "screens/result/ResultWnd.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/WallClock.h"
#include "gameplay/LevelManager.h"
#include "screens/MainWnd.h"
#include "screens/result/ResultWndList.h"
#include "tests/screens/result/ResultWorld.h"
#include "ui/window/UIResourceBar.h"

namespace quor::test {
namespace {

constexpr int kPlayed = 1001;
constexpr int kNext = 1002;
constexpr int kReward = 40;

class ResultWndTest : public ResultWorld {
 protected:
  void SetUp() override {
    ResultWorld::SetUp();
    SongData& played = ReadySong(kPlayed, 30, {1000, 2000});
    // SortId 1 here and 2 for kNext make song 1002 the one that follows the played song.
    played.SortId = 1;
    played.Reward = kReward;
    played.Name = "Cardboard Skyline";
    ReadySong(kNext, 30, {1000}).SortId = 2;
    SetDelta(0.1f);
  }
  static RecordDataMgr& records() { return *RecordDataMgr::Instance(); }
  // A reference whose object is gone counts as not shown.
  static int Shown(const std::vector<eng::Ref<eng::GameObject>>& marks) {
    return static_cast<int>(std::ranges::count_if(marks, [](const auto& m) { return m && m->activeSelf(); }));
  }
  // Counts the images made, hidden ones included: coins that have arrived stay in the list.
  static int FlyingCoins(const ResultWnd& w) { return static_cast<int>(w.diaomdImageList.size()); }
};

TEST_F(ResultWndTest, TheNumbersShownAreTheRunsAndTheCoinsShownAreTheCoinsGranted) {
  struct Case {
    bool firstThreeStars;
    int coinsGained;
    const char* coinsText;
    int flying;
  };
  // The text adds the song's reward of 40 and the 12 bonus coins to 52, while the balance grows by
  // the 12 within this test. Without a first three-star clear the text is +40, the balance stays
  // and no coin flies.
  for (const Case c : {Case{true, 12, "+52", 10}, Case{false, 0, "+40", 0}}) {
    records().SetGame_Coin(100);
    EndRun({.songId = kPlayed, .score = 321, .perfects = 150, .greats = 0, .stars = 3, .goldNum = 12, .process = 1,
            .firstThreeStars = c.firstThreeStars, .newScore = true});
    ResultWnd& w = OpenResult();
    EXPECT_EQ(records().Game_Coin() - 100, c.coinsGained);
    EXPECT_EQ(TextOf(w.rewardNum), c.coinsText);
    EXPECT_EQ(TextOf(w.scoreText), "321");
    EXPECT_EQ(TextOf(w.perfectNum), "150");
    EXPECT_EQ(TextOf(w.greatNum), "0");
    // The name has 17 letters, more than the 15 that show whole, so its first 12 are kept, the
    // space among them.
    EXPECT_EQ(TextOf(w.songName), "Cardboard Sk...");
    EXPECT_TRUE(w.ribbon->activeSelf());
    EXPECT_TRUE(w.perfectFlag);
    EXPECT_TRUE(w.newBestFlag);
    // Twelve coins are granted but only ten images fly. With four coins, as in later tests, there
    // are four images.
    EXPECT_EQ(FlyingCoins(w), std::min(c.flying, 10));
    w.Close();
    Step();
  }
}

TEST_F(ResultWndTest, OpeningCountsTheGameAndTheResultAndFoldsTheReviveCounter) {
  records().showAdiRevive = -3;
  const int games = records().GamePlayStatisticsCount();
  const int results = records().ShowResultCount;
  EndRun({.songId = kPlayed, .score = 5, .stars = 1, .process = 0.4f});
  ResultWnd& w = OpenResult();
  EXPECT_EQ(records().showAdiRevive, 2);
  EXPECT_EQ(records().GamePlayStatisticsCount(), games + 1);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::GamePlayStatistics, 0, 0), games + 1);
  EXPECT_EQ(records().ShowResultCount, results + 1);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::IsPlayFirstGame, 0, 0), 1);
  EXPECT_EQ(heard("sound sound_2009"), 1);  // not a full clear
  EXPECT_FALSE(w.ribbon->activeSelf());
  // Destroyed objects read as gone only once a frame has passed, so the step has to come before
  // the next two checks.
  Step();
  EXPECT_FALSE(w.perfectFlag);  // destroyed
  EXPECT_FALSE(w.newBestFlag);
  EXPECT_EQ(heard("showBanner"), 1);
  w.Close();
  EXPECT_EQ(heard("hideBanner"), 1);
}

TEST_F(ResultWndTest, StarsLightHalfASecondApartAndEndlessCrownsStopAtThree) {
  EndRun({.songId = kPlayed, .stars = 2, .process = 0.8f});
  ResultWnd& w = OpenResult();
  // The first star lights at opening and the second about 0.5 s later. The checks at 0.4 s and 0.7
  // s lie on each side of that, and the long wait after them shows that a third never comes.
  EXPECT_EQ(Shown(w.starList), 1);
  EXPECT_EQ(heard("sound sound_2008"), 1);
  // Timers count in whole frames (0.1 s here), one frame late at most.
  StepSeconds(0.4);
  EXPECT_EQ(Shown(w.starList), 1);
  StepSeconds(0.3);
  EXPECT_EQ(Shown(w.starList), 2);
  StepSeconds(1.5);
  EXPECT_EQ(Shown(w.starList), 2);
  EXPECT_EQ(heard("sound sound_2008"), 2);
  EXPECT_EQ(heard("sound sound_2010"), 0);
  w.Close();

  ForgetHeard();
  // No new run is ended here, so the progress of 0.8 from the first half still holds.
  GameLogic::Instance()->SetGameMode(GameMode::endless);
  GameLogic::Instance()->SetEndlessNowLevel(5);
  ResultWnd& endless = OpenResult();
  EXPECT_FALSE(endless.starGroup->activeSelf());
  EXPECT_TRUE(endless.crownGroup->activeSelf());
  // Level 5 gives 5 * 50 = 250, and the progress of 0.8 adds 40.
  EXPECT_EQ(TextOf(endless.rewardNum), "290");
  std::vector<int> shown;
  // Shifts the samples to 0.3 s, 0.8 s and so on, well between the crowns at 0, 0.5 and 1.0 s, so
  // a timer that is one frame late changes nothing.
  StepSeconds(0.3);
  for (int i = 0; i < 5; ++i) {
    shown.push_back(Shown(endless.crownList));
    StepSeconds(0.5);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 3, 3}));  // at 0.3, 0.8, 1.3 s ...
  EXPECT_EQ(heard("sound sound_2008"), 3);
}

TEST_F(ResultWndTest, AResultWithinTwentySecondsOfTheLastAdShowsNoInterstitialAndTheCoinsFlyAtOnce) {
  interstitialShows = true;
  // Stores the last ad as 15 seconds ago, in the month/day/year form that the interstitial gate
  // reads.
  records().SetRecordDataStr(RecordKey::PrepareAdiTime,
                             eng::Culture::Format("{0:MM/dd/yyyy HH:mm:ss}", eng::WallClock::Now().AddSeconds(-15)), 0);
  EndRun({.songId = kPlayed, .stars = 3, .goldNum = 4, .process = 1, .firstThreeStars = true});
  ResultWnd& w = OpenResult();
  EXPECT_EQ(heard("interstitial"), 0);
  EXPECT_FALSE(w.adiReady);
  ASSERT_EQ(FlyingCoins(w), 4);
  EXPECT_TRUE(w.diaomdImageList[0]->gameObject()->activeSelf());
  StepSeconds(1);
  EXPECT_FALSE(w.diaomdImageList[0]->gameObject()->activeSelf());  // arrived and hidden
  EXPECT_EQ(w.diaomdImageList[0]->position(), w.resBar->coinTextImage->position());
}

TEST_F(ResultWndTest, CoinsWaitForTheInterstitialToClose) {
  interstitialShows = true;
  // An empty time means no earlier ad, so the gate lets the interstitial through.
  records().SetRecordDataStr(RecordKey::PrepareAdiTime, "", 0);
  EndRun({.songId = kPlayed, .stars = 3, .goldNum = 4, .process = 1, .firstThreeStars = true});
  ResultWnd& w = OpenResult();
  EXPECT_EQ(heard("interstitial"), 1);
  EXPECT_EQ(sent("ads_request"), 1);
  EXPECT_TRUE(w.adiReady);
  // The coin images already exist at this point; they stay hidden until the ad reports that it has
  // closed.
  EXPECT_FALSE(w.diaomdImageList[0]->gameObject()->activeSelf());
  w.OnActive();  // covered and shown again: no second interstitial
  EXPECT_EQ(heard("interstitial"), 1);
  w.OnAdiClosedEvent();
  EXPECT_TRUE(w.diaomdImageList[0]->gameObject()->activeSelf());
  EXPECT_EQ(FlyingCoins(w), 4);  // topped up, not a second set
}

TEST_F(ResultWndTest, BackGoesHomeAndReplayLoadsTheSameSongEachOnce) {
  EndRun({.songId = kPlayed, .stars = 1, .process = 0.5f});
  ResultWnd& w = OpenResult();
  const int resets = poolResets();
  // Both presses fall within one frame. The second must neither unload the level nor play the
  // sound again, which the counts of one below prove.
  w.backBtn->onClick.Invoke();
  w.backBtn->onClick.Invoke();
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_TRUE(MainWnd::Exist());
  EXPECT_EQ(poolResets(), resets + 1);
  EXPECT_EQ(heard("sound sound_2002"), 1);

  ClearRecords();
  // Opens on the same ended run as before, now to leave by the other button.
  ResultWnd& again = OpenResult();
  again.replayBtn->onClick.Invoke();
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_EQ(heard("sound sound_2003"), 1);
  EXPECT_TRUE(called("LoadingWnd.Open"));
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->SongId, kPlayed);
}

TEST_F(ResultWndTest, ALockedNextSongIsUnlockedByAVideoAndThenPlayed) {
  // Set before the result opens, since the markers checked below follow the next song's lock.
  Song(kNext).UnlockType = SongDataUnlockType::Ad;
  EndRun({.songId = kPlayed, .stars = 1, .process = 0.5f});
  ResultWnd& w = OpenResult();
  EXPECT_TRUE(w.adMarker->activeSelf());
  EXPECT_FALSE(w.playableMarker->activeSelf());
  w.nextBtn->onClick.Invoke();
  EXPECT_EQ(heard("video"), 1);
  EXPECT_TRUE(ResultWnd::Exist());
  ASSERT_EQ(videoFor, &w);
  // A video that earns nothing unlocks nothing and keeps the window open, so the same receiver can
  // be called again.
  videoFor->OnAdRewarded(false);
  EXPECT_TRUE(ResultWnd::Exist());
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockSongList, kNext, 0), 0);
  videoFor->OnAdRewarded(true);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockSongList, kNext, 0), 1);
  EXPECT_EQ(heard("sound sound_2005"), 1);
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->SongId, kNext);
}

TEST_F(ResultWndTest, AnImportedSongsNextReplaysItAndReplayIsHidden) {
  EndRun({.songId = kPlayed, .stars = 1, .process = 0.5f});
  // Set between the end of the run and the opening. The flag lives in a singleton, so the last
  // line of the test has to put it back for the tests that follow.
  LevelManager::Instance()->isDIY = true;
  ResultWnd& w = OpenResult();
  EXPECT_TRUE(w.importedMarker->activeSelf());
  EXPECT_FALSE(w.adMarker->activeSelf());
  EXPECT_FALSE(w.playableMarker->activeSelf());
  EXPECT_FALSE(w.replayBtn->gameObject()->activeSelf());
  w.nextBtn->onClick.Invoke();
  EXPECT_FALSE(ResultWnd::Exist());
  // The same sound as the replay button makes, which shows that next took the way of a replay.
  EXPECT_EQ(heard("sound sound_2003"), 1);
  LevelManager::Instance()->isDIY = false;
}

TEST_F(ResultWndTest, TheStar5GroupGetsTheRewardRowFirstAndNoCoinFly) {
  records().SetChannel("star5");
  Reward(10, 1, 50);
  EndRun({.songId = kPlayed, .stars = 3, .goldNum = 4, .process = 1, .firstThreeStars = true});
  ResultWnd& w = OpenResult();
  const auto* list = w.WndObject()->GetComponent<ResultWndList>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows().size(), 1u + 1u);  // the reward bar, then song 1002
  EXPECT_TRUE(IsMarker(list->rows()[0], MainWndCellType::reward));
  // The same run makes four coins fly outside this group.
  EXPECT_EQ(FlyingCoins(w), 0);
}

}  // namespace
}  // namespace quor::test
