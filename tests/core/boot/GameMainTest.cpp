/*
 * Runs the real boot scene with its hooks recorded or replaced, and checks which start-up steps
 * run, in what order and on which frame. Boot installs the hooks and opens the scene, then Step
 * moves frames by hand. With the fakes, start-up stops at the configuration load until the test
 * calls finishConfig_, then initialises on the next frame and opens the first screen after a
 * second of game time. Tests that boot several times call Restart before each boot and clear the
 * fixture's own notes themselves.
 */
#include "core/boot/GameMain.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "core/PreformanceUtil.h"
#include "core/RecordKey.h"
#include "gameplay/LevelManager.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "tests/core/boot/BootFixture.h"

namespace quor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Every hook of the game's wiring, recorded.
void RecordAll(BootServices& s, BootRecorder& r) {
  // The wrapped hooks keep a pointer to the recorder, so it must outlive the boot that calls them.
  // The order of these lines has no effect, since a call is noted when the hook runs.
  r.Wrap(s.installStore, "installStore");
  r.Wrap(s.installKitOutlets, "installKitOutlets");
  r.Wrap(s.installSprites, "installSprites");
  r.Wrap(s.installSdks, "installSdks");
  r.Wrap(s.connectSeams, "connectSeams");
  r.Wrap(s.initUIRoot, "initUIRoot");
  r.Wrap(s.openLoadingWnd, "openLoadingWnd");
  r.Wrap(s.setTargetFrameRate, "setTargetFrameRate");
  r.Wrap(s.startVersionCheck, "startVersionCheck");
  r.Wrap(s.loadAllConfig, "loadAllConfig");
  r.Wrap(s.initTouch, "initTouch");
  r.Wrap(s.useShippedConfig, "useShippedConfig");
  r.Wrap(s.connectTablesToRecords, "connectTablesToRecords");
  r.Wrap(s.initRecordData, "initRecordData");
  r.Wrap(s.initLanguage, "initLanguage");
  r.Wrap(s.setPlayCountry, "setPlayCountry");
  r.Wrap(s.initSdk, "initSdk");
  r.Wrap(s.loadRevenueThresholds, "loadRevenueThresholds");
  r.Wrap(s.sendAppsFlyerEvent, "sendAppsFlyerEvent");
  r.Wrap(s.silenceGameLog, "silenceGameLog");
  r.Wrap(s.memorySize, "memorySize");
  r.Wrap(s.setDeviceTier, "setDeviceTier");
  r.Wrap(s.initNotification, "initNotification");
  r.Wrap(s.loadingShowFlag, "loadingShowFlag");
  r.Wrap(s.setLaneKeyHeight, "setLaneKeyHeight");
  r.Wrap(s.tutorialSongId, "tutorialSongId");
  r.Wrap(s.guideFinished, "guideFinished");
  r.Wrap(s.loadLevel, "loadLevel");
  r.Wrap(s.openHome, "openHome");
  r.Wrap(s.sendEnterGame, "sendEnterGame");
  r.Wrap(s.createDIYMgr, "createDIYMgr");
}

class GameMainTest : public BootTest {
 protected:
  // The game's hooks, except that these only note what they are asked: a configuration load
  // finished by the test, a version check that ends at once, the tier and the first screen.
  BootServices Fakes() {
    // Hooks not replaced below stay the game's own, so records, language and windows are really
    // set up in these tests.
    BootServices s = BootServices::Game();
    s.startVersionCheck = [](std::function<void()> done) { done(); };
    // Keeping the callback instead of calling it leaves the load pending, so a test picks the
    // frame on which the configuration arrives.
    s.loadAllConfig = [this](std::function<void()> finish) { finishConfig_ = std::move(finish); };
    s.setTargetFrameRate = [this](int fps) { frameRates_.push_back(fps); };
    s.setDeviceTier = [this](PerformanceLevel level) { tiers_.push_back(level); };
    s.memorySize = [this] { return memory_; };
    s.tutorialSongId = [this] { return tutorialSong_; };
    s.guideFinished = [this] { return guideFinished_; };
    s.loadLevel = [this](int song) { levels_.push_back(song); };
    s.openHome = [this] { ++homes_; };
    s.sendEnterGame = [this](const std::string& page) { pages_.push_back(page); };
    return s;
  }

  std::function<void()> finishConfig_;
  std::vector<int> frameRates_;
  std::vector<PerformanceLevel> tiers_;
  // High enough that the CPU clock is not asked for, so tests that don't set it get the high tier.
  int memory_ = 4096;
  int tutorialSong_ = 0;
  bool guideFinished_ = true;
  std::vector<int> levels_;
  int homes_ = 0;
  std::vector<std::string> pages_;
};

TEST_F(GameMainTest, TheGamesStartUpCallsEveryWiredStepOnceAndInOrder) {
  BootServices s = BootServices::Game();
  BootRecorder r;
  RecordAll(s, r);
  Boot(std::move(s));
  ASSERT_TRUE(RunUntilStarted());

  // The comparison is exact, so an extra, repeated or missing call fails as well as a wrong order.
  // Wrapped hooks absent from the list, such as useShippedConfig and openHome, must not run on
  // this path.
  EXPECT_THAT(r.Names(),
              ElementsAreArray<std::string>(
                  {"installStore", "installKitOutlets", "installSprites", "installSdks", "connectSeams",
                   "initUIRoot", "openLoadingWnd", "setTargetFrameRate", "startVersionCheck", "loadAllConfig",
                   "initTouch", "connectTablesToRecords", "initRecordData", "initLanguage", "setPlayCountry",
                   "initSdk", "loadRevenueThresholds", "sendAppsFlyerEvent", "silenceGameLog", "memorySize",
                   "setDeviceTier", "initNotification", "loadingShowFlag", "tutorialSongId", "guideFinished", "loadLevel",
                   "sendEnterGame", "createDIYMgr"}));
  // The initialisation runs in the one frame that sees the configuration loaded.
  const int configured = r.FrameOf("connectTablesToRecords");
  for (const char* step : {"initRecordData", "initLanguage", "setPlayCountry", "initSdk", "loadRevenueThresholds",
                           "sendAppsFlyerEvent", "silenceGameLog", "memorySize", "setDeviceTier", "initNotification",
                           "loadingShowFlag"})
    EXPECT_EQ(r.FrameOf(step), configured) << step;
  // The load must take at least one frame: initialisation never shares the frame that asked for
  // the configuration.
  EXPECT_GT(configured, r.FrameOf("loadAllConfig"));
  // A first launch: the tutorial run of the song table's first row.
  EXPECT_TRUE(LevelManager::Instance()->isLoading());
  EXPECT_EQ(GameLog::DebugLevel, EDebugLevel::Exception);
  EXPECT_EQ(eng::Application::targetFrameRate(), GameMain::kStartFrameRate);
}

TEST_F(GameMainTest, InitialisationWaitsForTheConfigurationWhileTimersTick) {
  BootServices s = Fakes();
  BootRecorder r;
  RecordAll(s, r);
  Boot(std::move(s));
  Step(2);
  int ticks = 0;
  GameClock::Instance()->CreateClock(0, -1, [&ticks] { ++ticks; });
  Step(30);
  ASSERT_TRUE(finishConfig_);
  EXPECT_EQ(r.CountOf("initRecordData"), 0);
  EXPECT_EQ(r.CountOf("memorySize"), 0);
  // One tick of slack in 30 frames, for a clock that starts counting a frame late.
  EXPECT_GE(ticks, 29) << "the boot object ticks the timers every frame";

  finishConfig_();  // the load completes between frames: frame N is the next one
  // The frame count still belongs to the last finished frame, so the next Step runs under this
  // number plus one.
  const int frameN = static_cast<int>(eng::Time::frameCount()) + 1;
  Step(1);
  EXPECT_EQ(r.FrameOf("initRecordData"), frameN);
  EXPECT_EQ(r.FrameOf("setDeviceTier"), frameN);
  EXPECT_EQ(r.CountOf("sendEnterGame"), 0);

  // The first screen comes on the first frame at which a whole second of game time has passed.
  SetDelta(0.25f);
  // Three frames of 0.25 s give 0.75 s and the fourth gives exactly 1 s. Quarters add up without
  // rounding error, so the boundary frame is certain.
  Step(3);
  EXPECT_EQ(homes_, 0);
  Step(1);
  EXPECT_EQ(homes_, 1);
  EXPECT_THAT(pages_, ElementsAre("main"));
  // Ten more frames prove the first screen is opened once and not again after each further second.
  Step(10);
  EXPECT_EQ(homes_, 1);
}

TEST_F(GameMainTest, WithTimeStoppedTheFirstScreenNeverComes) {
  Boot(Fakes());
  Step(2);
  finishConfig_();
  // The wait for the first screen counts scaled time, so at scale 0 even 600 frames add nothing to
  // it. The scale is put back at the end because it is engine-wide.
  eng::Time::SetTimeScale(0);
  Step(600);
  EXPECT_EQ(homes_, 0);
  EXPECT_TRUE(pages_.empty());
  eng::Time::SetTimeScale(1);
}

TEST_F(GameMainTest, FirstScreenIsTheTutorialOnlyForANewPlayerWithSongs) {
  struct Case {
    bool guideFinished;
    int firstSong;
    std::vector<int> levels;
    int homes;
    const char* page;
  };
  // The tutorial needs both an unfinished guide and a song id other than 0. With false and 1001,
  // level 1001 is loaded and the page is "prepare"; with false and 0 there is no song to play, so
  // home opens and the page is "main".
  for (const Case& c : {Case{true, 1001, {}, 1, "main"}, Case{false, 1001, {1001}, 0, "prepare"},
                        Case{false, 0, {}, 1, "main"}}) {
    SCOPED_TRACE(std::to_string(c.guideFinished) + " " + std::to_string(c.firstSong));
    guideFinished_ = c.guideFinished;
    tutorialSong_ = c.firstSong;
    // Restart renews the engine and the services but not this fixture's fields, so without
    // clearing, the last case's notes would count in this one.
    levels_.clear();
    homes_ = 0;
    pages_.clear();
    Restart();
    Boot(Fakes());
    Step(2);
    finishConfig_();
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(levels_, c.levels);
    EXPECT_EQ(homes_, c.homes);
    EXPECT_THAT(pages_, ElementsAre(c.page));
  }
}

TEST_F(GameMainTest, DeviceTierFollowsMemoryAndTheCpuClock) {
  struct Case {
    int memory;
    std::optional<int> cpu;
    std::vector<int> frameRates;  // after the start's 61
    PerformanceLevel tier;
    bool asked;
  };
  // The clock matters just for memory from 1 to 2099. There 1599999 is low and 1600000 high, and a
  // clock that can't be read counts as low. Memory of 2100 or more, or of 0 or less, gives the
  // high tier without asking the host, even with a clock of 1.
  const Case cases[] = {
      {2099, 1599999, {30}, PerformanceLevel::Low, true}, {2099, 1600000, {}, PerformanceLevel::High, true},
      {1, std::nullopt, {30}, PerformanceLevel::Low, true}, {2100, 1, {}, PerformanceLevel::High, false},
      {0, 1, {}, PerformanceLevel::High, false},           {-5, 1, {}, PerformanceLevel::High, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memory);
    memory_ = c.memory;
    host_->maxCpuFreq = c.cpu;
    host_->ClearCalls();
    frameRates_.clear();
    tiers_.clear();
    Restart();
    Boot(Fakes());
    Step(2);
    finishConfig_();
    Step(1);
    // The start rate is set on every boot; the low tier then adds a second call with 30, while the
    // high tier leaves the rate alone.
    std::vector<int> expected{GameMain::kStartFrameRate};
    expected.insert(expected.end(), c.frameRates.begin(), c.frameRates.end());
    EXPECT_EQ(frameRates_, expected);
    EXPECT_THAT(tiers_, ElementsAre(c.tier));
    const auto& calls = host_->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "getMaxCpuFreq"), c.asked ? 1 : 0);
  }
}

TEST_F(GameMainTest, ALoadThatNeverEndsIsGivenUpOnAfterTenSecondsOfRealTime) {
  BootServices s = Fakes();
  BootRecorder r;
  RecordAll(s, r);
  Boot(std::move(s));
  eng::LogCapture log;
  SetDelta(0.5f);
  eng::Time::SetTimeScale(0);  // game time stands still; the limit is real time
  // 20 frames of 0.5 s make 10 s, which is not yet over the limit; two more make 11 s, and the
  // shipped configuration takes over.
  Step(20);
  EXPECT_EQ(r.CountOf("useShippedConfig"), 0);
  EXPECT_EQ(r.CountOf("initRecordData"), 0);
  Step(2);
  EXPECT_EQ(r.CountOf("useShippedConfig"), 1);
  EXPECT_EQ(r.CountOf("initRecordData"), 1);
  EXPECT_TRUE(ConfigState::isConfigFinish);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "did not load within 10 s"));
  eng::Time::SetTimeScale(1);
  // The game clock has to run again first, as the first screen still waits for a second of game
  // time.
  ASSERT_TRUE(RunUntilStarted(100));
  EXPECT_EQ(homes_, 1);
  // The callback outlives the timeout, so it must be harmless when called after initialisation has
  // already run.
  finishConfig_();  // a late answer changes nothing
  Step(5);
  EXPECT_EQ(r.CountOf("initRecordData"), 1);
}

TEST_F(GameMainTest, AVersionCheckEndingTwiceStartsTheGameOnce) {
  BootServices s = Fakes();
  s.startVersionCheck = [](std::function<void()> done) {
    done();
    done();
  };
  BootRecorder r;
  RecordAll(s, r);
  Boot(std::move(s));
  Step(2);
  finishConfig_();
  ASSERT_TRUE(RunUntilStarted());
  EXPECT_EQ(r.CountOf("loadAllConfig"), 1);
  EXPECT_EQ(r.CountOf("initRecordData"), 1);
  EXPECT_EQ(homes_, 1);
}

TEST_F(GameMainTest, LosingFocusPausesOnlyARunInPlay) {
  struct Case {
    bool focus;
    int stage;
    bool pausePageOn;
    bool playScreenOpen;
    int presses;
  };
  constexpr int kWaitPlaying = 1;
  // A press needs all of these: focus lost, the playing or gold stage, no pause page on yet, and
  // the play screen open. Each of the last four rows breaks one or more of them and expects no
  // press.
  const Case cases[] = {{false, GameMain::kStageGamePlaying, false, true, 1},
                        {false, GameMain::kStageGoldDown, false, true, 1},
                        {false, kWaitPlaying, false, true, 0},
                        {false, GameMain::kStageGamePlaying, true, true, 0},
                        {false, 0, false, false, 0},
                        {true, GameMain::kStageGamePlaying, false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.focus) + " " + std::to_string(c.stage));
    int presses = 0;
    BootServices s = Fakes();
    s.runStage = [&c] { return c.stage; };
    s.pausePageOn = [&c] { return c.pausePageOn; };
    s.playScreenOpen = [&c] { return c.playScreenOpen; };
    s.pressPause = [&presses] { ++presses; };
    Restart();
    Boot(std::move(s));
    Step(1);
    backend().SendFocus(c.focus);
    EXPECT_EQ(presses, c.presses);
  }
}

}  // namespace
}  // namespace quor::test
