/*
 * Drives runs through the logic, data, audio and record singletons, from the start over the
 * lead-in to a song end or a death, and then checks what was stored and paid. StartRun puts a
 * song, its mode and its clip in place and begins play; a test then steps frames, ends the song or
 * sets hp to 0, and reads the stage, the records, the window calls and the analytics. Tests of
 * timing fix the frame length first, because delays are checked by counting frames. Rewards for
 * the star total are tested on the records directly, without a run.
 */
#include "gameplay/GameLogic.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/GlobalDataManager.h"
#include "engine/kernel/DateTime.h"
#include "engine/kernel/Time.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/LevelManager.h"
#include "tests/harness/RunWorld.h"

namespace {
using quor::test::RunWorld;

constexpr int kSong = 501;

class RunControllerTest : public RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    logic().OnStageChange.AddListener([this](GameStage s) { stages.push_back(s); });
    // Keeps the frame number of the start rather than the clip name, so that tests can measure
    // delays in frames.
    audio().OnBgmChanged.AddListener([this](const std::string&) { musicStarts.push_back(eng::Time::frameCount()); });
  }
  static GameLogic& logic() { return *GameLogic::Instance(); }
  static GameDataMgr& data() { return *GameDataMgr::Instance(); }
  static AudioMgr& audio() { return *AudioMgr::Instance(); }
  static RecordDataMgr& records() { return *RecordDataMgr::Instance(); }

  // A run of song kSong in the mode, its clip on the main player, started and in play.
  void StartRun(GameMode mode, double clipSeconds = 100, int reward = 100) {
    SongData& song = Song(kSong);
    song.Name = "Run Song";
    song.File = "run_song";
    song.speed = 1;
    song.Hard = 2;
    song.Reward = reward;
    // The run gets its own copy of the row, so a test that changes playSongData leaves the table
    // row as it is.
    data().playSongData = std::make_shared<SongData>(song);
    data().songNoteData = std::make_shared<std::vector<NoteData>>(1);
    // The mode belongs to the song's record and must be written before GameStart for the run to
    // take it up. Mind the argument order: the setter takes the value and then the id, while the
    // getter takes the id and then the default.
    records().SetRecordDataInt(RecordKey::SongListMode, static_cast<int>(mode), kSong);
    // A length of 0 skips this and leaves the player without a clip in a fresh test, which is how
    // a song of unknown length is tried.
    if (clipSeconds > 0) audio().mainAudioPlayer().SetClip(MakeClip("run_song", clipSeconds));
    logic().GameStart();
    logic().OnGamePlay();
  }
  // Plays the song to a position (seconds) and pauses there.
  void MusicAt(double seconds) {
    audio().mainAudioPlayer().SetTime(seconds);
    audio().mainAudioPlayer().Play();
    // Paused so that frames stepped later do not move the position from which progress is worked
    // out.
    audio().mainAudioPlayer().Pause();
  }

  std::vector<GameStage> stages;
  std::vector<int64_t> musicStarts;
};

// ---- speed and lead-in ----

struct SpeedCase {
  GameMode mode;
  int hard;
  int level;
  float speed;
};

class MoveSpeedTest : public RunControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MoveSpeedTest, FollowsModeDifficultyAndLevel) {
  const SpeedCase& c = GetParam();
  StartRun(c.mode);
  // StartRun puts difficulty 2 into the run, so the case's own value goes in afterwards. The speed
  // therefore has to follow the current difficulty and level, not those at the start.
  data().playSongData->Hard = c.hard;
  logic().SetEndlessNowLevel(c.level);
  EXPECT_FLOAT_EQ(logic().MoveSpeed(), c.speed);
  // The offset is the distance covered in a tenth of a second: 192 at a speed of 1920.
  EXPECT_NEAR(logic().OffsetForDelayEdge(), c.speed * 0.1f, 1e-3f);
}

// At difficulty 2 endless starts at 1.5 times the normal 1920, which is 2880, and each level adds
// 960: level 1 gives 3840 and level 5 gives 2880 + 5 x 960 = 7680. Difficulty 3 starts lower, at
// 2400.
INSTANTIATE_TEST_SUITE_P(Table, MoveSpeedTest,
                         ::testing::Values(SpeedCase{GameMode::normal, 2, 0, 1920}, SpeedCase{GameMode::endless, 2, 0, 2880},
                                           SpeedCase{GameMode::endless, 2, 1, 3840},
                                           SpeedCase{GameMode::endless, 2, 5, 7680},
                                           SpeedCase{GameMode::endless, 3, 0, 2400}));

struct LeadInCase {
  const char* name;
  float spawnLeadTiles;  // configuration value 12
  float expectLead;      // (1920 - 384 + c12 x 240) / 1920 against c8 = 2
};

class LeadInTest : public RunControllerTest, public ::testing::WithParamInterface<LeadInCase> {};

TEST_P(LeadInTest, IsTheLongerOfShortestLeadAndSpawnLead) {
  // Both configuration values and the line position go in before the start, since the lead-in is
  // worked out for the run being started.
  Config(8, 2);
  Config(12, GetParam().spawnLeadTiles);
  logic().lineBasePos = 384;
  StartRun(GameMode::normal);
  EXPECT_NEAR(logic().blankTime, GetParam().expectLead, 1e-4);
}

// With 5.6 tiles the spawn lead is (1536 + 1344) / 1920 = 1.5 seconds, so the shortest lead of 2
// wins. With 17.6 tiles it is (1536 + 4224) / 1920 = 3 seconds and wins itself.
INSTANTIATE_TEST_SUITE_P(Table, LeadInTest,
                         ::testing::Values(LeadInCase{"SpawnLeadShorter", 5.6f, 2.0f},
                                           LeadInCase{"SpawnLeadLonger", 17.6f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunControllerTest, MusicStartsOnceWhenTheLeadInEnds) {
  Config(8, 2);
  Config(12, 0);
  StartRun(GameMode::normal);
  ASSERT_FLOAT_EQ(logic().blankTime, 2);
  SetDelta(0.02f);
  // 99 frames of 0.02 make 1.98 seconds, just short of the lead-in. The three frames after them
  // reach 2.04 and leave room for rounding in the summed time.
  Step(99);
  EXPECT_TRUE(musicStarts.empty());
  EXPECT_LT(logic().FakeTime(), 2);
  Step(3);
  ASSERT_EQ(musicStarts.size(), 1u);
  // The clock reads 2 and not 2.04: it is held at the end of the lead-in instead of running past
  // it.
  EXPECT_FLOAT_EQ(logic().FakeTime(), 2);
  EXPECT_TRUE(audio().IsPlaying("run_song"));
  // Another second of frames must not start the song a second time.
  Step(50);
  EXPECT_EQ(musicStarts.size(), 1u);
}

TEST_F(RunControllerTest, TimeScaleZeroDelaysTheMusicByExactlyThoseFrames) {
  Config(8, 2);
  Config(12, 0);
  SetDelta(0.02f);
  const int64_t first = eng::Time::frameCount();
  StartRun(GameMode::normal);
  ASSERT_TRUE(RunUntil([this] { return !musicStarts.empty(); }, 200));
  // The undisturbed run gives the number of frames to compare with, so the test needs no fixed
  // figure for the lead-in.
  const int64_t unpausedFrames = musicStarts.front() - first;

  musicStarts.clear();
  // The first run left the song playing; the second must begin from a stopped player, as the first
  // did.
  audio().mainAudioPlayer().Stop();
  const int64_t start = eng::Time::frameCount();
  StartRun(GameMode::normal);
  // Ten frames put the pause inside the lead-in, not before it.
  Step(10);
  eng::Time::SetTimeScale(0);
  StepSeconds(5);  // 250 frames
  eng::Time::SetTimeScale(1);
  ASSERT_TRUE(RunUntil([this] { return !musicStarts.empty(); }, 500));
  // Frames are still counted at time scale 0 while the lead-in stands still, so the 250 paused
  // frames appear in full, with none lost or added.
  EXPECT_EQ(musicStarts.front() - start, unpausedFrames + 250);
}

TEST_F(RunControllerTest, ImportedSongHasNoLeadInAndTheClockNeverStartsTheMusic) {
  Config(8, 2);
  // Set before the start, because the flag takes away the lead-in that value 8 would otherwise
  // make two seconds long.
  LevelManager::Instance()->isDIY = true;
  StartRun(GameMode::normal);
  EXPECT_EQ(logic().blankTime, 0);
  EXPECT_EQ(logic().CreatTimeOffset(), 0);
  Step(200);
  EXPECT_TRUE(musicStarts.empty());
}

// ---- stage machine ----

TEST_F(RunControllerTest, GameStartResetsWithoutStageEventAndOpensTheRunWindows) {
  StartRun(GameMode::endless);
  EXPECT_EQ(logic().GetGameMode(), GameMode::endless);
  EXPECT_EQ(stages, (std::vector<GameStage>{GameStage::GamePlaying}));  // the WaitPlaying write is silent
  // The order matters: the loading window fades out after both run windows are open.
  EXPECT_EQ(calls(), (std::vector<std::string>{"PlayingWnd.Open", "PlayGameWnd.Open", "LoadingWnd.HideWithAlpha"}));
  // Configuration value 14 is the revive time, checked on a run started after it was set.
  Config(14, 6);
  StartRun(GameMode::endless);
  EXPECT_FLOAT_EQ(logic().ReviveTime(), 6);
}

TEST_F(RunControllerTest, SongEndStoresOnceWhateverCallsItTwice) {
  StartRun(GameMode::normal, 100, 80);
  records().SetGame_Coin(10);
  logic().OnGameEnding(true);
  logic().OnGameEnding(true);
  // A finished song pays its whole reward, so the total is 90; a second payment would make it 170.
  EXPECT_EQ(records().Game_Coin(), 10 + 80);
  EXPECT_EQ(sent("game_finish"), 1);
  EXPECT_EQ(std::count(stages.begin(), stages.end(), GameStage::GameEnding), 1);
  // Runs past the one-second wait before the result, so a second result window queued by the
  // repeated call would show up here.
  StepSeconds(1.5);
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "ResultWnd.Open"), 1);
}

TEST_F(RunControllerTest, NormalEndGoesToResultOneSecondLater) {
  SetDelta(0.05f);
  StartRun(GameMode::normal);
  data().SetGameStar(2);
  logic().OnGameEnding(true);
  // 19 frames of 0.05 make 0.95 seconds, still inside the one-second wait; two more reach 1.05.
  Step(19);
  EXPECT_EQ(logic().Stage(), GameStage::GameEnding);
  EXPECT_FALSE(called("ResultWnd.Open"));
  Step(2);
  EXPECT_EQ(logic().Stage(), GameStage::GameResult);
  EXPECT_TRUE(called("PlayingWnd.Close"));
  EXPECT_TRUE(called("PlayGameWnd.Close"));
  EXPECT_TRUE(called("ResultWnd.Open"));
}

TEST_F(RunControllerTest, FirstThreeStarClearGoesToTheGoldStageThenLaterClearsDoNot) {
  SetDelta(0.05f);
  StartRun(GameMode::normal);
  data().SetGameStar(3);
  logic().OnGameEnding(true);
  EXPECT_TRUE(data().isFirstTStar);
  StepSeconds(1.1);
  EXPECT_EQ(logic().Stage(), GameStage::GoldDown);
  EXPECT_FALSE(called("ResultWnd.Open"));

  // The song's three stars stay in the records when a new run starts, so this equal result no
  // longer counts as the first and skips the gold stage.
  StartRun(GameMode::normal);
  data().SetGameStar(3);
  logic().OnGameEnding(true);
  EXPECT_FALSE(data().isFirstTStar);
  StepSeconds(1.1);
  EXPECT_EQ(logic().Stage(), GameStage::GameResult);
}

TEST_F(RunControllerTest, EndlessEndRaisesTheLevelAfterTwoSecondsUpToFive) {
  SetDelta(0.05f);
  StartRun(GameMode::endless);
  std::vector<int> levels;
  logic().OnEndlessLevelUp.AddListener([&](int level) { levels.push_back(level); });
  // Six song ends for five levels: the last one raises no event and leaves the level at 5, yet the
  // song still starts over.
  for (int run = 0; run < 6; ++run) {
    MusicAt(30);
    // The note index and the music position are moved off 0 so that their reset can be seen.
    logic().createNoteIndex = 17;
    logic().OnGameEnding(true);
    // 1.9 and then 2.1 seconds lie on either side of the two-second wait.
    StepSeconds(1.9);
    EXPECT_EQ(logic().Stage(), GameStage::GameEnding);
    StepSeconds(0.2);
    EXPECT_EQ(logic().Stage(), GameStage::GamePlaying);
    EXPECT_EQ(logic().createNoteIndex, 0);
    EXPECT_EQ(audio().GetMusicPlayedTime(), 0);
    // A clock below blankTime means that the new level is back in its lead-in.
    EXPECT_LT(logic().FakeTime(), logic().blankTime);
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(logic().EndlessNowLevel(), 5);
}

TEST_F(RunControllerTest, EndlessLevelRestartsTheLeadInAndTheSong) {
  SetDelta(0.02f);
  StartRun(GameMode::endless);
  ASSERT_TRUE(RunUntil([this] { return !musicStarts.empty(); }, 1000));
  logic().OnGameEnding(true);
  // The second start can come only after the level's wait and a new lead-in, hence the generous
  // frame limit.
  ASSERT_TRUE(RunUntil([this] { return musicStarts.size() == 2; }, 1000));
  EXPECT_EQ(logic().EndlessNowLevel(), 1);
  EXPECT_TRUE(audio().IsPlaying("run_song"));
}

// ---- death, revive offer, refusal ----

TEST_F(RunControllerTest, DeathMeasuresProgressFromTheMusicOrTheLeadIn) {
  StartRun(GameMode::normal, 200);
  MusicAt(50);
  // Setting hp to 0 is enough: the game-over event leads to the revive stage, and progress is
  // taken on the way, here 50 / 200 = 0.25.
  data().SetHp(0);
  EXPECT_EQ(logic().Stage(), GameStage::GameRevive);
  EXPECT_FLOAT_EQ(data().gameProcess, 0.25f);
  EXPECT_TRUE(called("ReviveWnd.Open"));
  ASSERT_EQ(sent("adi_isready"), 1);
  EXPECT_EQ(analytics().back().second, (EventProps{{"value", "0"}}));

  StartRun(GameMode::normal, 200);
  SetDelta(0.02f);
  // With the music still at 0, the lead-in clock counts instead: 50 x 0.02 = 1 second, and 1 / 200
  // = 0.005.
  Step(50);  // one second of lead-in, music still at 0
  data().SetHp(0);
  EXPECT_NEAR(data().gameProcess, 1.0f / 200, 1e-4);
}

TEST_F(RunControllerTest, ProgressWithoutAClipIsZeroAndCoinsAreKept) {
  // Without a clip there is no length to divide by; progress must come out as 0 and not spoil the
  // coin sum.
  StartRun(GameMode::endless, 0);
  records().SetGame_Coin(500);
  logic().SetEndlessNowLevel(1);
  SetDelta(0.02f);
  Step(20);
  data().SetHp(0);
  EXPECT_EQ(data().gameProcess, 0);
  logic().RefuseRevive();
  EXPECT_EQ(data().gameProcess, 0);
  // The one level reached pays 50 and the zero progress adds nothing to the 500 held.
  EXPECT_EQ(records().Game_Coin(), 500 + 50);
  // A length of 0 and a position that is not a number both give 0, and a position past the end is
  // held at 1.
  EXPECT_EQ(GameLogic::SafeProgress(10, 0), 0);
  EXPECT_EQ(GameLogic::SafeProgress(std::nan(""), 100), 0);
  EXPECT_EQ(GameLogic::SafeProgress(150, 100), 1);
}

TEST_F(RunControllerTest, RefusalInEndlessPaysLevelsAndProgressAndShowsTheResult) {
  StartRun(GameMode::endless, 100);
  logic().SetEndlessNowLevel(2);
  records().SetGame_Coin(0);
  MusicAt(50);
  data().SetHp(0);
  // Drops the calls made by the start and the death, so the list below is that of the refusal
  // alone.
  ClearRecords();
  logic().RefuseRevive();
  // Two levels at 50 coins plus half of 50 for the half-played song: 100 + 25 = 125.
  EXPECT_EQ(records().Game_Coin(), 125);
  EXPECT_EQ(logic().Stage(), GameStage::GameResult);
  EXPECT_EQ(calls(), (std::vector<std::string>{"PlayGameWnd.Close", "PlayingWnd.Close", "ReviveWnd.Close",
                                               "ResultWnd.Open"}));
}

TEST_F(RunControllerTest, SecondRefusalOfOneDeathPaysNothingMore) {
  StartRun(GameMode::endless, 100);
  logic().SetEndlessNowLevel(1);
  records().SetGame_Coin(0);
  MusicAt(50);
  data().SetHp(0);
  logic().RefuseRevive();
  logic().RefuseRevive();
  // One level and half a song pay 50 + 25 = 75; a second payment would make it 150.
  EXPECT_EQ(records().Game_Coin(), 75);
  EXPECT_EQ(sent("game_finish"), 1);
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "ResultWnd.Open"), 1);
}

TEST_F(RunControllerTest, RefusalInNormalModePaysThroughStoreData) {
  StartRun(GameMode::normal, 100, 75);
  records().SetGame_Coin(0);
  MusicAt(50);
  // No death comes first, so the refusal itself has to measure the progress of 50 / 100.
  logic().RefuseRevive();
  // Half of 75 is 37.5, and the fraction is dropped.
  EXPECT_EQ(records().Game_Coin(), 37);
  EXPECT_FALSE(called("ReviveWnd.Close"));  // no revive window was open
}

struct PacingCase {
  const char* name;
  int counter;        // showAdiRevive after the window's own step
  bool shownToday;    // "FirstShowReviveADI" today
  const char* group;  // test group
  bool ready;
  bool expectShown;
};

class RevivePacingTest : public RunControllerTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(RevivePacingTest, ShowsTheInterstitialByTheDailyRule) {
  const PacingCase& c = GetParam();
  StartRun(GameMode::normal);
  records().showAdiRevive = c.counter;
  records().SetRecordDataForDayInt(RecordKey::FirstShowReviveADI, c.shownToday ? 1 : 0);
  records().SetChannel(c.group);
  interstitialReady = c.ready;
  // Called directly rather than through a death, so that the counter is exactly the one set by the
  // case.
  logic().ShowRevive();
  EXPECT_EQ(interstitialsShown, c.expectShown ? 1 : 0);
  if (c.expectShown) {
    // A shown interstitial puts the counter at -1 and marks the day; one held back must leave the
    // counter as it was, so the wait goes on from there.
    EXPECT_EQ(records().showAdiRevive, -1);
    EXPECT_TRUE(records().ADIRevive);
    EXPECT_EQ(records().GetRecordDataForDayInt(RecordKey::FirstShowReviveADI, 0), 1);
    EXPECT_EQ(sent("ads_request"), 1);
  } else {
    EXPECT_EQ(records().showAdiRevive, c.counter);
  }
}

// The first interstitial of a day needs a counter of 3, later ones need 2. The "revivewill" group
// and an ad that is not ready both block it, even at 5.
INSTANTIATE_TEST_SUITE_P(Table, RevivePacingTest,
                         ::testing::Values(PacingCase{"TwoFirstOfDay", 2, false, "", true, false},
                                           PacingCase{"TwoAfterOneToday", 2, true, "", true, true},
                                           PacingCase{"ThreeFirstOfDay", 3, false, "", true, true},
                                           PacingCase{"ReviveWillGroup", 5, true, "revivewill", true, false},
                                           PacingCase{"NotReady", 5, true, "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunControllerTest, YesterdaysInterstitialDoesNotLowerTodaysThreshold) {
  SetToday(eng::DateTime(2026, 12, 17, 23, 0, 0));
  StartRun(GameMode::normal);
  interstitialReady = true;
  records().showAdiRevive = 3;
  logic().ShowRevive();
  ASSERT_EQ(interstitialsShown, 1);
  SetToday(eng::DateTime(2026, 12, 18, 9, 0, 0));
  // The mark is kept per day, so on the new day a counter of 2 is too low again. After 3 has shown
  // one, 2 is enough.
  records().showAdiRevive = 2;
  logic().ShowRevive();
  EXPECT_EQ(interstitialsShown, 1);
  records().showAdiRevive = 3;
  logic().ShowRevive();
  EXPECT_EQ(interstitialsShown, 2);
  records().showAdiRevive = 2;  // one shown today now
  logic().ShowRevive();
  EXPECT_EQ(interstitialsShown, 3);
}

// ---- stored results ----

TEST_F(RunControllerTest, BestScoreIsStoredOnlyWhenBeaten) {
  StartRun(GameMode::normal);
  data().SetScore(37);
  logic().StoreData();
  EXPECT_TRUE(data().newScore);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::SongBestScore, kSong, 0), 37);
  // The new run clears the new-score mark of the first, while the stored best of 37 stays for the
  // comparison.
  StartRun(GameMode::normal);
  data().SetScore(20);
  logic().StoreData();
  EXPECT_FALSE(data().newScore);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::SongBestScore, kSong, 0), 37);
}

TEST_F(RunControllerTest, StarsGrowTheTotalOnceAndMarkTheFirstThreeStarRun) {
  records().SetRecordDataInt(RecordKey::SongStarList, 1, kSong);
  records().SetGame_Star(10);
  StartRun(GameMode::normal);
  data().SetGameStar(3);
  logic().StoreData();
  // The song already had one star, so three stars add just the two new ones: 10 + 2 = 12.
  EXPECT_EQ(records().Game_Star(), 12);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::SongStarList, kSong, 0), 3);
  EXPECT_TRUE(data().isFirstTStar);
  EXPECT_EQ(records().GetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, 0), 1);

  StartRun(GameMode::normal);
  data().SetGameStar(3);
  logic().StoreData();
  EXPECT_EQ(records().Game_Star(), 12);
  EXPECT_FALSE(data().isFirstTStar);
  // The daily count rises with a repeated three-star run too, unlike the star total and the
  // first-time mark.
  EXPECT_EQ(records().GetRecordDataForDayInt(RecordKey::StartGameGetFullStarCount, 0), 2);
}

TEST_F(RunControllerTest, NormalModePaysTheSongRewardByProgress) {
  StartRun(GameMode::normal, 100, 75);
  records().SetGame_Coin(0);
  // Set after StartRun, because the start resets the progress to 0. Half of 75 is 37.5, paid as
  // 37.
  data().gameProcess = 0.5f;
  logic().StoreData();
  EXPECT_EQ(records().Game_Coin(), 37);
}

struct CrownCase {
  int level;
  int expectCrowns;
};

class CrownTest : public RunControllerTest, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(CrownTest, EndlessStoresTheLevelCappedAtThree) {
  StartRun(GameMode::endless);
  records().SetGame_Coin(0);
  logic().SetEndlessNowLevel(GetParam().level);
  data().gameProcess = 1;
  logic().StoreData();
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::SongCrownList, kSong, 0), GetParam().expectCrowns);
  // The song had no crowns before, so the total grows by the same amount as the song's own record;
  // level 4 counts as 3 in both.
  EXPECT_EQ(records().Game_Crown(), GetParam().expectCrowns);
  EXPECT_EQ(records().Game_Coin(), 0);  // endless pays no song reward here
}

INSTANTIATE_TEST_SUITE_P(Table, CrownTest, ::testing::Values(CrownCase{0, 0}, CrownCase{1, 1}, CrownCase{4, 3}));

// ---- star rewards ----

class StarRewardTest : public RunControllerTest {
 protected:
  int Coins() const { return RecordDataMgr::Instance()->Game_Coin(); }
};

TEST_F(StarRewardTest, TailPaysOneStepPerCallBelowTheStarTotal) {
  Reward(30, 1, 100);
  Reward(60, 2, 900);
  // Marks both rows as taken, which leaves the steps of ten stars after the last row: 70, 80 and
  // 90 lie below 95, while 100 does not.
  records().SetRecordDataInt(RecordKey::GetRewardStarNum, 1, 30);
  records().SetRecordDataInt(RecordKey::GetRewardStarNum, 1, 60);
  records().SetGame_Star(95);
  records().SetGame_Coin(0);
  for (const int expected : {70, 80, 90}) {
    logic().CheckGetReward();
    EXPECT_EQ(records().GetRewardDict, (std::map<int, int>{{1, 150}}));
    EXPECT_EQ(records().GetRecordDataInt(RecordKey::GetRewardStarNum, expected, 0), 1);
  }
  // The dictionary holds what the latest call granted, so a call that finds nothing due leaves it
  // empty. Three steps of 150 coins make the 450 below.
  logic().CheckGetReward();
  EXPECT_TRUE(records().GetRewardDict.empty());
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::GetRewardStarNum, 100, 0), 0);
  EXPECT_EQ(Coins(), 450);
}

struct SongRewardCase {
  const char* name;
  SongDataUnlockType rule;
  bool alreadyUnlocked;
  bool expectGranted;
};

class SongRewardTest : public StarRewardTest, public ::testing::WithParamInterface<SongRewardCase> {};

TEST_P(SongRewardTest, GrantsALockedSongOrPaysTheFallback) {
  const SongRewardCase& c = GetParam();
  Song(900).UnlockType = c.rule;
  // The second argument is the kind of reward and the third names what is given, here song 900 at
  // 10 stars.
  Reward(10, 2, 900);
  if (c.alreadyUnlocked) records().SetRecordDataInt(RecordKey::UnlockSongList, 1, 900);
  records().SetGame_Star(10);
  records().SetGame_Coin(0);
  logic().CheckGetReward();
  if (c.expectGranted) {
    EXPECT_EQ(records().GetRewardDict, (std::map<int, int>{{2, 900}}));
    EXPECT_EQ(Coins(), 0);
  } else {
    EXPECT_EQ(records().GetRewardDict, (std::map<int, int>{{1, 150}}));
    EXPECT_EQ(Coins(), 150);
  }
  // The unlock record stays 0 for a song that needs no unlocking, even though its reward has been
  // dealt with.
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockSongList, 900, 0), c.expectGranted || c.alreadyUnlocked);
  // The step is marked as taken whether the song or the coins were given, so it is not paid again.
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::GetRewardStarNum, 10, 0), 1);
  ASSERT_EQ(sent("get_starreward"), 1);
  EXPECT_EQ(analytics().back().second, (EventProps{{"starnum", "10"}}));
}

// A coin song that is still locked is granted. One already unlocked, a free one and one with rule
// 4 have nothing to unlock and pay 150 coins.
INSTANTIATE_TEST_SUITE_P(
    Table, SongRewardTest,
    ::testing::Values(SongRewardCase{"LockedCoinSong", SongDataUnlockType::Coin, false, true},
                      SongRewardCase{"AlreadyUnlocked", SongDataUnlockType::Coin, true, false},
                      SongRewardCase{"FreeSong", SongDataUnlockType::Free, false, false},
                      SongRewardCase{"AlwaysAvailableRule4", static_cast<SongDataUnlockType>(4), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarRewardTest, SkinRewardPicksALockedPricedSkinElseCoins) {
  Skin(1).ConsumptionType = 0;  // free: never a reward
  Skin(2).ConsumptionType = 1;
  // Both rows fall due in one call, unlike the steps past the last row. Skin 2 is the one skin
  // that can be given, so the other row finds none left and pays 150 coins.
  Reward(10, 3, 0);
  Reward(20, 3, 0);
  records().SetGame_Star(25);
  records().SetGame_Coin(0);
  logic().CheckGetReward();
  EXPECT_EQ(records().GetRewardDict, (std::map<int, int>{{1, 150}, {3, 2}}));
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockRoleSkinList, 2, 0), 1);
  EXPECT_EQ(records().GetRecordDataInt(RecordKey::UnlockRoleSkinList, 1, 0), 0);
  EXPECT_EQ(Coins(), 150);
}

// Without a last row there is nothing for the ten-star steps to go on from, so even 500 stars pay
// nothing.
TEST_F(StarRewardTest, NoRewardRowsGrantNothing) {
  records().SetGame_Star(500);
  records().SetGame_Coin(0);
  logic().CheckGetReward();
  EXPECT_TRUE(records().GetRewardDict.empty());
  EXPECT_EQ(Coins(), 0);
}
}  // namespace

namespace {
// The music is never moved here, so the duration comes from the progress: half of 120 seconds is
// 60. The progress itself is sent as a percentage.
TEST_F(RunControllerTest, GameFinishReportsThisRunsProgressAndStars) {
  StartRun(GameMode::normal, 120);
  data().SetGameStar(2);
  data().gameProcess = 0.5f;
  logic().StoreData();
  ASSERT_EQ(sent("game_finish"), 1);
  EXPECT_EQ(analytics().back().second, (EventProps{{"song_id", std::to_string(kSong)},
                                                               {"song_name", "Run Song"},
                                                               {"game_duration", "60"},
                                                               {"process", "50"},
                                                               {"star", "2"}}));
}
}  // namespace

namespace {
TEST_F(RunControllerTest, TextEventsGoToTheTrackingServiceUnlessAHookTakesThem) {
  RunHooks::Send("show_miss", {{"song_id", "7"}});
  ASSERT_EQ(sent("show_miss"), 1);
  EXPECT_EQ(analytics().back().second, (EventProps{{"song_id", "7"}}));
  std::vector<std::string> hooked;
  // A hook takes the event instead of the tracking service, not in addition to it, so the count of
  // sent events stays at 1.
  RunHooks::Current().analytics.send = [&](const std::string& name, const EventProps&) { hooked.push_back(name); };
  RunHooks::Send("show_miss", {});
  EXPECT_EQ(hooked, (std::vector<std::string>{"show_miss"}));
  EXPECT_EQ(sent("show_miss"), 1);
}
}  // namespace
