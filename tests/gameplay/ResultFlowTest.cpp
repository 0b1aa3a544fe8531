// Whole runs that end on the real result window: the numbers it shows against what the store gained,
// a refused revive, a star threshold's popup, and a song unlocked by video from the result.
#include <gtest/gtest.h>

#include <string>

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "gameplay/AutoMove.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/RunHooks.h"
#include "screens/result/NoEnoughCoinWnd.h"
#include "screens/result/RegisterResultComponents.h"
#include "screens/result/ResultAds.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWnd.h"
#include "screens/result/RewardPopWnd.h"
#include "screens/result/StarRewardItem.h"
#include "tests/gameplay/FieldWorld.h"
#include "ui/localisation/RegisterLocalisationComponents.h"
#include "ui/window/GlobalFunc.h"

namespace quor::test {
namespace {

constexpr int kFreeSong = 11003;    // free, SortId 1
constexpr int kCoinSong = 11001;    // 1000 coins
constexpr int kFramesPerSecond = 30;

// Plays whole songs on the field with the real result windows opened in place of recorded calls.
// Sound is silenced and the ad calls are replaced, so a test decides itself how a video ends.
// FieldWorld::SetUp has to run first, because the hooks set here go on top of what it prepares.
class ResultFlowTest : public FieldWorld {
 protected:
  void SetUp() override {
    FieldWorld::SetUp();
    RegisterLocalisationComponents();
    RegisterResultComponents();
    // Counts openings apart from the window itself, so a result opened twice in one run is noticed
    // even though only one instance can be found.
    RunHooks::Current().windows.openResult = [this] {
      ++resultsOpened_;
      GlobalFunc::OpenWnd<ResultWnd>();
    };
    GameSeams::openNoEnoughCoinWnd = [](const SongData& song) { GlobalFunc::OpenWnd<NoEnoughCoinWnd>(nullptr, song); };
    ResultSound::play = [](const std::string&, bool) {};
    ResultAds::showInterstitial = [] { return false; };
    // Shows nothing and keeps the receiver. The test later calls OnAdRewarded on it to stand for
    // the end of the video.
    ResultAds::showUnlockVideo = [this](IAdRewarded* src) { video_ = src; };
    SetDelta(1.0f / kFramesPerSecond);
  }
  // These hooks are static and one of them captures this fixture, so they are cleared before it
  // goes away. The useAutoMove flag is static too and would otherwise carry over into the next
  // test.
  void TearDown() override {
    GameSeams::openNoEnoughCoinWnd = nullptr;
    ResultSound::play = nullptr;
    ResultAds::showInterstitial = nullptr;
    ResultAds::showUnlockVideo = nullptr;
    AutoMove::useAutoMove = false;
    FieldWorld::TearDown();
  }
  static RecordDataMgr& records() { return *RecordDataMgr::Instance(); }
  // Steps until the result window exists, for at most 30 * 400 = 12000 frames. On a timeout it
  // reports the number of openings and the stage reached, which tells a run that never ended from
  // a window that failed to stay open.
  bool RunToResult() {
    const bool shown = RunUntil([] { return ResultWnd::Exist(); }, kFramesPerSecond * 400);
    if (!shown) ADD_FAILURE() << "no result: " << resultsOpened_ << " openings, stage " << GameStageName(GameLogic::Instance()->Stage());
    return shown;
  }
  // The coins line as a number ("+12" or "12").
  static int ShownCoins() {
    const std::string text = ResultWnd::Instance()->rewardNum->text();
    // Skips a leading plus before parsing: "+12" becomes "12" and then 12. Text that does not
    // begin with a number makes stoi throw.
    return std::stoi(text.substr(text.starts_with('+') ? 1 : 0));
  }
  // Empty entries in the star list are skipped and each active star adds one.
  static int LitStars() {
    int lit = 0;
    for (const auto& star : ResultWnd::Instance()->starList) lit += star && star->activeSelf();
    return lit;
  }
  int resultsOpened_ = 0;
  IAdRewarded* video_ = nullptr;
};

TEST_F(ResultFlowTest, AFinishedSongShowsWhatTheStoreGained) {
  // Both totals are read before the run, because the checks below compare differences and not
  // absolute values.
  const int coins = records().Game_Coin();
  const int games = records().GamePlayStatisticsCount();
  AutoMove::useAutoMove = true;
  ASSERT_TRUE(StartSong(kFreeSong));
  ASSERT_TRUE(RunToResult());
  StepSeconds(1.6);  // every star lit
  const ResultWnd& w = *ResultWnd::Instance();
  const int score = records().GetRecordDataInt(RecordKey::SongBestScore, kFreeSong, 0);
  EXPECT_GT(score, 0);
  EXPECT_EQ(w.scoreText->text(), std::to_string(score));
  EXPECT_EQ(w.scoreText->text(), std::to_string(GameDataMgr::Instance()->Score()));
  EXPECT_EQ(LitStars(), records().GetRecordDataInt(RecordKey::SongStarList, kFreeSong, 0));
  EXPECT_EQ(LitStars(), 3);
  // Ties the window to the store: the coins shown must equal the coins added since the start of
  // the run, whatever that amount is.
  EXPECT_EQ(ShownCoins(), records().Game_Coin() - coins);
  // A lower bound only, since a finished song may pay more than its table reward.
  EXPECT_GE(ShownCoins(), SongDataManager::Instance()->GetItem(kFreeSong)->Reward);
  EXPECT_EQ(w.songName->text(), "Harbor Drift");
  EXPECT_EQ(records().GamePlayStatisticsCount(), games + 1);
  EXPECT_EQ(resultsOpened_, 1);
}

TEST_F(ResultFlowTest, ARefusedReviveShowsThePartPlayedAndItsCoins) {
  const int coins = records().Game_Coin();
  AutoMove::useAutoMove = true;
  ASSERT_TRUE(StartSong(kFreeSong));
  StepSeconds(20);
  // Switched off once part of the song is played, so the run is left unfinished when the revive is
  // refused.
  AutoMove::useAutoMove = false;
  GameLogic::Instance()->RefuseRevive();  // what the revive window's countdown does at its end
  ASSERT_TRUE(RunToResult());
  StepSeconds(1.6);
  const GameDataMgr& data = *GameDataMgr::Instance();
  // Strictly between 0 and 1, otherwise the proportional reward below would be either nothing or
  // the full amount and the check would prove little.
  ASSERT_GT(data.gameProcess, 0);
  ASSERT_LT(data.gameProcess, 1);
  const int reward = SongDataManager::Instance()->GetItem(kFreeSong)->Reward;
  // The cast drops the fraction: with a progress of 0.37 and a reward of 50, 18.5 becomes 18
  // coins.
  EXPECT_EQ(ShownCoins(), static_cast<int>(data.gameProcess * static_cast<float>(reward)));
  EXPECT_EQ(ShownCoins(), records().Game_Coin() - coins);
  EXPECT_EQ(ResultWnd::Instance()->scoreText->text(), std::to_string(data.Score()));
  EXPECT_EQ(LitStars(), data.GameStar());
  EXPECT_TRUE(ResultWnd::Instance()->diaomdImageList.empty());  // no bonus coins fly
}

TEST_F(ResultFlowTest, AStarThresholdGivesItsPopupAndRewardOnce) {
  records().SetChannel("star5");
  records().SetGamePlayStatisticsCount(1);
  // Three stars to begin with and three earned by the automatic run make 6, which passes the
  // threshold at 5.
  records().SetGame_Star(3);  // the shipped table pays 100 coins at 5 stars
  records().lastStarNum = 3;
  AutoMove::useAutoMove = true;
  ASSERT_TRUE(StartSong(kFreeSong));
  ASSERT_TRUE(RunToResult());
  // Read once the result is open, when the run's end has already paid. Any later payment by the
  // popup would show as a difference.
  const int coinsAtResult = records().Game_Coin();
  int popups = 0;
  bool wasOpen = false;
  // Watches 180 frames, six seconds at this step, and counts only the change from closed to open.
  // A popup that stays open for many frames is one, and one that closes and opens again would be
  // two.
  for (int frame = 0; frame < kFramesPerSecond * 6; ++frame) {
    Step();
    if (RewardPopWnd::Exist() && !wasOpen) ++popups;
    wasOpen = RewardPopWnd::Exist();
  }
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(records().Game_Star(), 6);
  // The record is kept under the threshold, 5, and not under the star total of 6.
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::GetRewardStarNum, 5, 0), 1);
  EXPECT_EQ(records().Game_Coin(), coinsAtResult);  // paid by the run's end, not again by the popup
  EXPECT_EQ(records().lastStarNum, 6);
  EXPECT_TRUE(records().GetRewardDict.empty());
}

TEST_F(ResultFlowTest, ASongUnlockedByVideoFromTheResultEndsOnItsOwnResult) {
  AutoMove::useAutoMove = true;
  ASSERT_TRUE(StartSong(kFreeSong));
  ASSERT_TRUE(RunToResult());
  // Held to tell the second run's window from this one at the end.
  const auto firstResult = ResultWnd::Instance();
  // With no coins the 1000 coin song cannot be bought, which leads to the window that offers the
  // video.
  records().SetGame_Coin(0);
  // A result cell's coin unlock without the coins.
  EXPECT_FALSE(GlobalFunc::UnlockSong(*SongDataManager::Instance()->GetItem(kCoinSong), SongDataUnlockType::Coin, nullptr, true));
  ASSERT_TRUE(NoEnoughCoinWnd::Exist());
  NoEnoughCoinWnd::Instance()->adBtn->onClick.Invoke();
  ASSERT_NE(video_, nullptr);
  // Plays the part of a video watched to its end. The reward must close the old result and unlock
  // the song.
  video_->OnAdRewarded(true);
  EXPECT_FALSE(ResultWnd::Exist());
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockSongList, kCoinSong, 0), 1);
  // Taken after the first run, so the last comparison counts the second run alone.
  const int games = records().GamePlayStatisticsCount();
  // The unlock has already made the coin song the current one, so the run starts from what is
  // loaded and no id is passed.
  ASSERT_TRUE(StartLoadedSong());
  EXPECT_EQ(GameDataMgr::Instance()->playSongData->SongId, kCoinSong);
  ASSERT_TRUE(RunToResult());
  EXPECT_NE(ResultWnd::Instance(), firstResult);
  // A long name is cut to 12 characters followed by three dots.
  EXPECT_EQ(ResultWnd::Instance()->songName->text(), "Cardboard Sk...");  // 17 letters
  EXPECT_EQ(records().GamePlayStatisticsCount(), games + 1);
  EXPECT_EQ(resultsOpened_, 2);
}

}  // namespace
}  // namespace quor::test
