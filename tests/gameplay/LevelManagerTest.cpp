/*
 * Runs song loads from the LoadLevel call to the opening of the play window, with scripted
 * downloads and stepped time. The fixture readies one song; a test then changes table rows,
 * records or scripts, starts a load, steps time and reads the recorded calls, toasts and spawn
 * requests. A bad song, scene or theme is refused before a window changes. After that come a
 * one-second wait, a poll for audio and notes, the scene load and the run, and a failed poll leads
 * back to the main window. Changes to tables and scripts must therefore come before LoadLevel.
 */
#include "gameplay/LevelManager.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "tests/harness/RunWorld.h"

namespace {
using quor::test::LoadScript;
using quor::test::RunWorld;
using quor::test::SpawnRequest;

constexpr int kSong = 1001;

class LevelLoadTest : public RunWorld {
 protected:
  // The base set-up goes first because ReadySong adds its song to the world that the base
  // prepares.
  void SetUp() override {
    RunWorld::SetUp();
    ReadySong(kSong, 60, {1000, 2000, 3000});
  }
  static LevelManager& loader() { return *LevelManager::Instance(); }
  static GameDataMgr& data() { return *GameDataMgr::Instance(); }
  // The opening of the play window stands for the start of the run. It is read from the recorded
  // calls, so ClearRecords also resets this answer.
  bool RunStarted() const { return called("PlayingWnd.Open"); }
  int count(const std::string& call) const { return static_cast<int>(std::ranges::count(calls(), call)); }
};

TEST_F(LevelLoadTest, LoadsTheSongAndStartsTheRun) {
  loader().LoadLevel(kSong);
  EXPECT_EQ(calls(), (std::vector<std::string>{"DIYSearchWnd.Close", "MainWnd.Hide", "LoadingWnd.Open"}));
  EXPECT_EQ(songRequests("file_1001"), 1);
  EXPECT_EQ(notesRequests(), 1);
  EXPECT_EQ(clearTasks(), 1);
  EXPECT_EQ(loader().currentLevelName, "Game01");

  StepSeconds(0.9);
  EXPECT_FALSE(LevelManager::startGame);  // the one-second wait
  ASSERT_TRUE(RunUntil([this] { return RunStarted(); }, 120));
  EXPECT_TRUE(LevelManager::startGame);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Game01");
  EXPECT_EQ(GameLogic::Instance()->Stage(), GameStage::WaitPlaying);
  ASSERT_TRUE(data().songNoteData);
  EXPECT_EQ(data().songNoteData->size(), 3u);
  // The star marks are 33, 66 and 99 percent of the song in milliseconds: 60 s is 60000, which
  // gives 19800, 39600 and 59400.
  EXPECT_EQ(data().playSongData->StarProgess, (std::vector<int>{19800, 39600, 59400}));
  EXPECT_EQ(data().GetChangeData()->Id, 1);
  EXPECT_TRUE(called("LoadingWnd.ShowProcess"));
  EXPECT_TRUE(toasts().empty());

  // One second into the run every frame timer is cleared.
  bool fired = false;
  // The timer is created after the run has opened but before the clearing. In all 4.1 seconds are
  // stepped against its 3, plus the updates by hand, so a timer that survived would show itself.
  GameClock::Instance()->CreateClock(3, 1, [&] { fired = true; });
  StepSeconds(1.1);
  EXPECT_FALSE(loader().isLoading());
  StepSeconds(3);
  for (int i = 0; i < 200; ++i) GameClock::Instance()->Update();
  EXPECT_FALSE(fired);
}

TEST_F(LevelLoadTest, UnknownSongLeavesHomeAsItWas) {
  // Only kSong was readied, so 4242 finds no row. The load ends before it touches a window or asks
  // for notes.
  loader().LoadLevel(4242);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"未配置的歌曲ID"}));
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(notesRequests(), 0);
  EXPECT_FALSE(loader().isLoading());
}

TEST_F(LevelLoadTest, MissingSceneRowLeavesHomeWithAToast) {
  // No scene row has the id 77. The scene is resolved ahead of the loading window and the audio
  // request, which is why neither appears in the records.
  Song(kSong).Scene = {77};
  eng::LogCapture capture;
  loader().LoadLevel(kSong);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "错误场景"));
  EXPECT_EQ(toasts().size(), 1u);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(songRequests("file_1001"), 0);
}

struct SkinCase {
  const char* name;
  int saved;          // "SelectedRoleSkin", 0 for none
  int configured;     // configuration value 19
  int expectSkin;     // 0: the load fails
};

class SkinChoiceTest : public LevelLoadTest, public ::testing::WithParamInterface<SkinCase> {};

// The order is saved skin, configured skin, first row, and a step is passed over when its id has
// no row: saved 9 with configured 2 gives 2. A missing theme is different. Saved skin 3 has a row,
// so it is chosen, and the load fails on theme 55 without trying configured skin 1.
TEST_P(SkinChoiceTest, FallsBackToTheConfiguredThenTheFirstSkin) {
  const SkinCase& c = GetParam();
  Skin(1).BgId = {1};
  Skin(2).BgId = {1};
  Skin(3).BgId = {55};  // a theme that is not in the table
  Config(19, static_cast<float>(c.configured));
  // Zero writes nothing, so the case runs with the record absent and not with a stored 0.
  if (c.saved) RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SelectedRoleSkin, c.saved, 0);
  loader().LoadLevel(kSong);
  if (c.expectSkin == 0) {
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(loader().isLoading());
    return;
  }
  // No time is stepped before this check: the skin is already chosen when LoadLevel returns.
  ASSERT_TRUE(data().skinData);
  EXPECT_EQ(data().skinData->SkinId, c.expectSkin);
  EXPECT_TRUE(loader().isLoading());
}

INSTANTIATE_TEST_SUITE_P(Table, SkinChoiceTest,
                         ::testing::Values(SkinCase{"Saved", 2, 1, 2}, SkinCase{"NoneSavedUsesConfigured", 0, 2, 2},
                                           SkinCase{"SavedGoneUsesConfigured", 9, 2, 2},
                                           SkinCase{"BothGoneUsesFirstRow", 9, 8, 1},
                                           SkinCase{"NoThemeFails", 3, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second call must neither repeat the download nor queue another run, so the test steps two
// more seconds after the start and still expects one opening.
TEST_F(LevelLoadTest, SecondLoadWhileOneRunsIsIgnored) {
  eng::LogCapture capture;
  loader().LoadLevel(kSong);
  loader().LoadLevel(kSong);
  EXPECT_EQ(songRequests("file_1001"), 1);
  EXPECT_EQ(count("LoadingWnd.Open"), 1);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Warning, "ignored"));
  ASSERT_TRUE(RunUntil([this] { return RunStarted(); }, 200));
  StepSeconds(2);
  EXPECT_EQ(count("PlayingWnd.Open"), 1);
}

// The failure falls between 90.5 and 91.5 seconds, which fits a limit of ninety seconds counted
// from the end of the one-second wait. The last five steps pass 95 s, when the clip arrives after
// the load has been given up.
TEST_F(LevelLoadTest, AudioLaterThanNinetySecondsFailsAtTheLimit) {
  ScriptSong("file_1001", LoadScript::After(95));
  loader().LoadLevel(kSong);
  StepSeconds(90.5);
  EXPECT_TRUE(toasts().empty());
  EXPECT_TRUE(loader().isLoading());
  StepSeconds(1.0);
  EXPECT_EQ(toasts().size(), 1u);
  EXPECT_TRUE(called("MainWnd.Open"));
  EXPECT_FALSE(loader().isLoading());
  EXPECT_EQ(loader().currentLevelName, "");
  StepSeconds(5);  // the late clip changes nothing
  EXPECT_FALSE(RunStarted());
}

TEST_F(LevelLoadTest, LimitCountsUnscaledTime) {
  ScriptSong("file_1001", LoadScript::Manual());
  loader().LoadLevel(kSong);
  // The wait is passed at normal speed first, so that only the ninety-second limit runs while the
  // time scale is zero.
  StepSeconds(1.1);
  eng::Time::SetTimeScale(0);
  StepSeconds(91);
  // Time scale is global state, so it is put back before the check and does not reach later tests.
  eng::Time::SetTimeScale(1);
  EXPECT_EQ(toasts().size(), 1u);
}

struct FailCase {
  const char* name;
  bool audioFails;
  bool notesFail;
};

class LoadFailureTest : public LevelLoadTest, public ::testing::WithParamInterface<FailCase> {};

// A failed download is not reported during the wait: nothing shows at 0.95 s, and by 1.05 s the
// toast is up and the main window is the last call. The start flag stays false, so no scene load
// begins.
TEST_P(LoadFailureTest, GoesHomeAtTheFirstPollAfterTheWait) {
  if (GetParam().audioFails) ScriptSong("file_1001", LoadScript::Fail());
  if (GetParam().notesFail) ScriptNotes("note_1001", LoadScript::Fail());
  loader().LoadLevel(kSong);
  StepSeconds(0.95);
  EXPECT_TRUE(toasts().empty());
  StepSeconds(0.1);
  EXPECT_EQ(toasts().size(), 1u);
  EXPECT_EQ(calls().back(), "MainWnd.Open");
  EXPECT_FALSE(LevelManager::startGame);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadFailureTest,
                         ::testing::Values(FailCase{"Audio", true, false}, FailCase{"Notes", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the notes arrive and only the parsing fails. This way home is silent, unlike a failed
// download, which shows a toast.
TEST_F(LevelLoadTest, NotesThatDoNotParseGoHomeWithoutAToast) {
  NotesText("note_1001", "");
  loader().LoadLevel(kSong);
  StepSeconds(1.5);
  EXPECT_TRUE(toasts().empty());
  EXPECT_TRUE(called("MainWnd.Open"));
  EXPECT_FALSE(RunStarted());
}

TEST_F(LevelLoadTest, ImportedSongSkipsTheDownloadsButStillWaits) {
  // The flag is set on a copy, so the table's own row stays an ordinary song.
  auto song = std::make_shared<SongData>(Song(kSong));
  song->isDiy = true;
  diyClip = MakeClip("my_song", 30);
  // The text has two heading lines and one note row, and the check below expects one note, so both
  // headings are skipped.
  diyNotesText = "Line\tStartTime\tEndTime\tId\nLine\tStartTime\tEndTime\tId\n1\t500\t500\t1101\n";
  loader().LoadLevel(std::shared_ptr<const SongData>(song));
  EXPECT_EQ(songRequests("file_1001"), 0);
  EXPECT_EQ(notesRequests(), 0);
  EXPECT_TRUE(called("DIYMgr.PreLoadDIY"));
  // The clip is in the main player as soon as LoadLevel returns, yet the one-second wait still
  // applies.
  EXPECT_EQ(AudioMgr::Instance()->mainAudioPlayer().clip(), diyClip);
  StepSeconds(0.9);
  EXPECT_FALSE(LevelManager::startGame);
  ASSERT_TRUE(RunUntil([this] { return RunStarted(); }, 60));
  EXPECT_TRUE(loader().isDIY);
  ASSERT_TRUE(data().songNoteData);
  EXPECT_EQ(data().songNoteData->size(), 1u);
  loader().LoadLevel(std::shared_ptr<const SongData>());  // a null row is ignored
}

TEST_F(LevelLoadTest, BackToHomeStopsTheLoadUntilTheNotesHaveParsed) {
  ScriptSong("file_1001", LoadScript::Manual());
  loader().LoadLevel(kSong);
  Step(5);
  ClearRecords();
  bool fired = false;
  // Going home must also drop pending clocks, so this very short one never gets to fire.
  GameClock::Instance()->CreateClock(0.01f, 1, [&] { fired = true; });
  loader().BackToHomeScene();
  EXPECT_EQ(calls(), (std::vector<std::string>{"LoadingWnd.Open", "LoadingWnd.Hide", "MainWnd.Open"}));
  EXPECT_FALSE(loader().isLoading());
  EXPECT_EQ(clearTasks(), 2);
  Step(3);
  GameClock::Instance()->Update();
  EXPECT_FALSE(fired);
  // The audio arrives after the load was stopped. It must not bring the load back to life, even
  // with three more seconds stepped.
  DeliverSong("file_1001");
  StepSeconds(3);
  EXPECT_FALSE(RunStarted());

  // Once the scene load has begun it does nothing.
  ClearRecords();
  // With the audio answering at once, the load gets as far as startGame. From then on going home
  // is ignored and the run still opens.
  ScriptSong("file_1001", LoadScript::AtOnce());
  loader().LoadLevel(kSong);
  ASSERT_TRUE(RunUntil([] { return LevelManager::startGame; }, 120));
  loader().BackToHomeScene();
  EXPECT_FALSE(called("MainWnd.Open"));
  ASSERT_TRUE(RunUntil([this] { return RunStarted(); }, 60));
}

struct PoolCase {
  const char* name;
  int savedStars;
  bool expectGold;
};

class PoolFillTest : public LevelLoadTest, public ::testing::WithParamInterface<PoolCase> {};

// The spawn list is compared whole, so order counts as well as amounts. Gold items are requested
// only while the song has fewer than three saved stars. The blank entry in "a,,b" is skipped, and
// the press effects of both themes are requested, not just those of the theme in play.
TEST_P(PoolFillTest, FillsTheLevelPool) {
  Theme(1).BGEffectRes = "a,,b";
  Theme(1).PressEffect = "press1";
  Theme(2).PressEffect = "press2";
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SongStarList, GetParam().savedStars, kSong);
  loader().LoadLevel(kSong);
  ASSERT_TRUE(RunUntil([this] { return RunStarted(); }, 200));
  std::vector<SpawnRequest> expect{{ResType::pathItem, "GameRoad", 4},
                                   {ResType::pathItem, "GameItem", 12},
                                   {ResType::pathItem, "GameDeathItem", 1},
                                   {ResType::effect, "1006", 4}};
  if (GetParam().expectGold) expect.push_back({ResType::pathItem, "GameItemGold", 50});
  expect.push_back({ResType::effect, "a", 1});
  expect.push_back({ResType::effect, "b", 1});
  expect.push_back({ResType::effect, "press1", 5});
  expect.push_back({ResType::effect, "press2", 5});
  EXPECT_EQ(spawns(), expect);
}

INSTANTIATE_TEST_SUITE_P(Table, PoolFillTest,
                         ::testing::Values(PoolCase{"NoStars", 0, true}, PoolCase{"TwoStars", 2, true},
                                           PoolCase{"ThreeStars", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelLoadTest, SceneIsDrawnFromTheSongsList) {
  Scene(3, "Game03");
  Scene(5, "Game02");
  Song(kSong).Scene = {3};
  // One id in the list leaves nothing to chance, so each round must give the same scene. Each load
  // has to finish first, as a call made during a load is ignored.
  for (int i = 0; i < 5; ++i) {
    loader().LoadLevel(kSong);
    EXPECT_EQ(loader().currentLevelName, "Game03");
    ASSERT_TRUE(RunUntil([this] { return !loader().isLoading(); }, 300));
  }
  Song(kSong).Scene = {3, 5};
  // The test makes the same draw from the same seed to learn the index, then seeds again for the
  // load. Range excludes its upper end, so 0 to 2 covers the two entries. This holds only while
  // the scene pick is the first draw the load makes.
  eng::Random::Seed(7);
  const int pick = eng::Random::Range(0, 2);
  eng::Random::Seed(7);
  loader().LoadLevel(kSong);
  EXPECT_EQ(loader().currentLevelName, pick == 0 ? "Game03" : "Game02");
}

// The pool is filled for a scene of another name too; only the run is left out.
TEST_F(LevelLoadTest, OtherSceneNamesLoadWithoutARun) {
  eng::SceneManager::Register("Bonus", [] { eng::GameObject::Create("Thing"); });
  Scene(1).Name = "Bonus";
  loader().LoadLevel(kSong);
  ASSERT_TRUE(RunUntil([] { return eng::SceneManager::activeSceneName() == "Bonus"; }, 200));
  StepSeconds(2);
  EXPECT_FALSE(RunStarted());
  EXPECT_FALSE(spawns().empty());
}

// The pool is reset before the callback runs, which the check inside it proves. The callback is
// dropped after its first use, so the second unload resets the pool again but leaves the count at
// 1.
TEST_F(LevelLoadTest, UnloadResetsThePoolAndRunsTheCallbackOnce) {
  int finished = 0;
  loader().OnLevelUnloadFinish = [&] {
    EXPECT_EQ(poolResets(), 1);
    ++finished;
  };
  loader().UnloadLoadedLevel();
  loader().UnloadLoadedLevel();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(poolResets(), 2);
}
}  // namespace
