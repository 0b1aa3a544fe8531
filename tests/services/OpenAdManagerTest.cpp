/*
 * Drives OpenAdManager against a fake app-open ad service and a wall clock that the tests set and
 * advance by hand. Most tests call Make, which creates the manager and lets its first load answer,
 * then Away, which plays one trip out of the app and back. Shows derives the number of shown ads
 * from the tracked events. The manager does its work in frames, so a test has to Step after an
 * event before it checks the result.
 */
#include "services/OpenAdManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/WallClock.h"
#include "services/AnalyticDataHelper.h"
#include "tests/services/AdsFixture.h"

namespace quor::test {
namespace {

const eng::DateTime kStart(2026, 6, 1, 12, 0, 0, 0, eng::DateTimeKind::Local);

class OpenAdManagerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    eng::WallClock::SetForTest(kStart);
    // The default player is past the first game; with 0 here the manager refuses each show and
    // most tests would see no ad.
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
    // The hook reads the member at each call, so a test can cut and restore the network midway by
    // changing reachable.
    OpenAdManager::networkReachable = [this] { return reachable; };
  }
  // Made and its first load answered. The launch show is spent unless keepLaunch.
  OpenAdManager* Make(bool keepLaunchShow = false) {
    manager = eng::GameObject::Create("OpenAdManager")->AddComponent<OpenAdManager>();
    // This must happen before the Step below, because the first successful load would otherwise be
    // shown at once as the launch ad.
    if (!keepLaunchShow) manager->isLaunchGame = false;
    Step();
    // Dropping the events of the first load lets Shows start from 0 for this manager.
    log->clear();
    return manager;
  }
  void Away(double seconds) {
    appOpen->ReportPause(true);
    // The clock moves between the two reports, so the trip lasts exactly the given seconds.
    eng::WallClock::Advance(eng::TimeSpan::FromSeconds(seconds));
    appOpen->ReportPause(false);
    Step();
  }
  // App-open ads shown since the manager was made, over all its ads.
  int Shows() const {
    const auto names = TrackedNames();
    // ads_request is tracked once for a show, not for a load. Loads track ads_request_success or
    // ads_request_fail, which this exact match leaves out.
    return static_cast<int>(std::count(names.begin(), names.end(), "ads_request"));
  }

  OpenAdManager* manager = nullptr;
  bool reachable = true;
};

TEST_F(OpenAdManagerTest, ReturnsAfterOwnTripsWaitForTheIntervalAndAPlainTrip) {
  struct Trip {
    bool ownTrip;
    double away;
    bool shown;
  };
  // The rows share one manager and must run in this order, since each trip starts from the
  // interval the one before left behind. The running total goes 0, 0, 1, 2.
  const Trip trips[] = {
      {true, 60, false},  // back from a video: no ad however long it took
      {false, 5, false},  // then a plain trip, but within the 10 s interval
      {false, 11, true},  // a plain trip of more than 10 s
      {false, 1, true},   // the interval is 0 again
  };
  Make();
  int expected = 0;
  for (const Trip& s : trips) {
    SCOPED_TRACE(testing::Message() << "own " << s.ownTrip << " away " << s.away);
    // Needed in each row, because the manager clears the flag when the app state changes.
    manager->pauseOnOther = s.ownTrip;
    Away(s.away);
    if (s.shown) ++expected;
    EXPECT_EQ(Shows(), expected);
    EXPECT_FALSE(manager->pauseOnOther) << "cleared after every change";
    if (s.shown) {
      appOpen->lastAd()->Dismiss();
      Step(2);  // closed, then the next ad loaded
    }
  }
}

TEST_F(OpenAdManagerTest, AnAdFourHoursOldIsReplacedNotShown) {
  struct Case {
    eng::TimeSpan age;
    bool shown;
  };
  // The limit itself counts as too old: 239 minutes still shows the ad, 240 does not.
  const Case cases[] = {{eng::TimeSpan::FromMinutes(3 * 60 + 59), true},
                        {eng::TimeSpan::FromHours(4), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age.TotalMinutes());
    // The clock returns to the start before Make loads an ad, so the age of the row is counted
    // from that load.
    eng::WallClock::SetForTest(kStart);
    // The manager of the previous row has to go first, so that a single one answers the state
    // change below.
    if (manager) eng::DestroyImmediate(manager->gameObject());
    Make();
    const size_t loads = appOpen->loadedUnits().size();
    // The state change is delivered directly, without the pause that Away would report, so the
    // permission to show on return is set by hand.
    manager->resumeCanShow = true;
    eng::WallClock::Advance(c.age);
    manager->OnAppStateChanged(eng::AppState::Foreground);
    Step();
    EXPECT_EQ(appOpen->lastAd()->showCount(), c.shown ? 1 : 0);
    // An expired ad triggers one new load right away. A shown ad adds none yet; its replacement
    // comes after the dismissal further down.
    EXPECT_EQ(appOpen->loadedUnits().size(), loads + (c.shown ? 0 : 1));
    if (!c.shown) continue;
    EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"ads_request", "ads_show", "ads_show_success"}));
    EXPECT_EQ(eng::CallsOfKind(*log, "track")[0].props,
              (eng::Properties{{"page", std::string("noPage")}, {"event_situation", 9}, {"ads_type", 4}}));
    EXPECT_TRUE(manager->isShowingAd);
    appOpen->lastAd()->Dismiss();
    Step();
    EXPECT_FALSE(manager->isShowingAd);
    EXPECT_FALSE(manager->ad);
    EXPECT_EQ(appOpen->loadedUnits().size(), loads + 1) << "a dismissed ad is replaced";
  }
}

TEST_F(OpenAdManagerTest, NoAdBeforeTheFirstResultOrDuringPlay) {
  struct Case {
    const char* name;
    int playedFirstGame;
    bool runBlocks;
    bool shown;
  };
  // Each refusing row breaks one condition only: the first has no finished game but no blocking
  // run, the second the reverse.
  const Case cases[] = {{"before the first result", 0, false, false},
                        {"during play or the gold stage", 1, true, false},
                        {"between runs", 1, false, true}};
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsPlayFirstGame, c.playedFirstGame, 0);
    OpenAdManager::runStageBlocksOpenAd = [&] { return c.runBlocks; };
    EXPECT_EQ(OpenAdManager::CanShowOpenAd(), c.shown);
    // An ad is loaded in each row, so a false here comes from the rules and not from a missing ad.
    EXPECT_EQ(manager->IsAdAvailable(), c.shown);
    const int before = Shows();
    // 30 seconds is well over the 10 second interval, so the interval cannot be what holds an ad
    // back.
    Away(30);
    EXPECT_EQ(Shows() - before, c.shown ? 1 : 0);
    if (c.shown) {
      appOpen->lastAd()->Dismiss();
      Step(2);
    }
  }
}

TEST_F(OpenAdManagerTest, FailedLoadsRotateUnitsThenWaitForTimeAndNetwork) {
  // The first burst uses four of the five failures; the last one meets the load that follows the
  // wait.
  appOpen->ScriptLoads(std::vector<eng::FakeLoad>(5, eng::FakeLoad::Failure("No Fill")));
  // Created without Make, which would clear isLaunchGame. The flag must still be set for the
  // success at the end to be shown at once.
  manager = eng::GameObject::Create("OpenAdManager")->AddComponent<OpenAdManager>();
  Step(5);
  const auto& units = manager->UNIT_ADARRY;
  // The units go round as 0, 1, 2 and 0 again. After the fourth failure the burst ends: the count
  // returns to 0 and the manager waits.
  EXPECT_EQ(appOpen->loadedUnits(), (std::vector<std::string>{units[0], units[1], units[2], units[0]}));
  EXPECT_TRUE(manager->waitCheckNewAd);
  EXPECT_EQ(manager->loadedCount, 0);
  EXPECT_EQ(eng::NamesOfKind(*log, "track"), std::vector<std::string>(4, "ads_request_fail"));

  reachable = false;
  eng::WallClock::Advance(eng::TimeSpan::FromSeconds(9));
  Step(3);
  EXPECT_EQ(appOpen->loadedUnits().size(), 4u) << "not before 10 s";
  // 9 + 2 makes 11 seconds, so the time condition is now met and only the network holds the load
  // back.
  eng::WallClock::Advance(eng::TimeSpan::FromSeconds(2));
  Step(3);
  EXPECT_EQ(appOpen->loadedUnits().size(), 4u) << "not without a network";
  reachable = true;
  Step();
  ASSERT_EQ(appOpen->loadedUnits().size(), 5u);
  // The rotation carries on across the wait: the burst ended on unit 0, so the next load takes
  // unit 1.
  EXPECT_EQ(appOpen->loadedUnits()[4], units[1]);

  // The fifth fails and retries at once; the sixth succeeds and resets the count.
  log->clear();
  Step(3);
  EXPECT_EQ(appOpen->loadedUnits().size(), 6u);
  EXPECT_TRUE(manager->ad);
  EXPECT_EQ(manager->loadedCount, 0);
  EXPECT_FALSE(manager->waitCheckNewAd);
  // The maximum date means that no further check is due.
  EXPECT_EQ(manager->checkNewAdTime, eng::DateTime::MaxValue());
  EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"ads_request_fail", "ads_request_success",
                                                      "ads_request", "ads_show", "ads_show_success"}))
      << "the first success of the process is shown at once";
  EXPECT_EQ(appOpen->lastAd()->showCount(), 1);
  EXPECT_FALSE(manager->isLaunchGame);
}

TEST_F(OpenAdManagerTest, TheLaunchShowHappensOnceAndRespectsTheRules) {
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsPlayFirstGame, 0, 0);
  Make(true);
  // The refused show still uses up the launch flag, so a later load is not shown as a launch ad.
  EXPECT_FALSE(manager->isLaunchGame);
  EXPECT_EQ(Shows(), 0) << "a new player sees no launch ad";
  EXPECT_TRUE(manager->ad) << "the ad stays for later";
}

}  // namespace
}  // namespace quor::test
