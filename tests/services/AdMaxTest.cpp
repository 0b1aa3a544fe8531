/*
 * Runs AdMax against a fake ad SDK and checks its reload timing, the analytics events it sends,
 * its daily counters and its revenue reporting. A test starts the ads, scripts what the fake
 * answers, triggers a load or a show and steps a frame so that the callbacks arrive; then it reads
 * the call log and the records. The placement in AnalyticDataHelper::adData is static and decides
 * whether events are sent, so tests set it before the call they check. Shown ads are closed again
 * through the fake.
 */
#include "services/AdMax.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/WallClock.h"
#include "services/AdRevenue.h"
#include "services/AdSettings.h"
#include "services/AnalyticDataHelper.h"
#include "services/FirebaseSDK.h"
#include "services/ReviveMgr.h"
#include "tests/services/AdsFixture.h"

namespace quor::test {
namespace {

class AdMaxTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // Pinned so that the stored ad times can be compared as exact strings.
    eng::WallClock::SetForTest(eng::DateTime(2026, 12, 17, 9, 5, 7, 0, eng::DateTimeKind::Local));
  }
  // Seconds from a failed load until the SDK is asked again, measured in frames of 0.1 s.
  double SecondsUntilNextLoad(const std::string& unit) {
    // Compares against the count at the start, so loads made earlier do not matter.
    const int before = fake->loadCount(unit);
    SetDelta(0.1f);
    // 1000 frames are 100 s, more than the longest wait of 64 s; a reload that never comes gives
    // -1.
    for (int frame = 1; frame <= 1000; ++frame) {
      Step();
      if (fake->loadCount(unit) > before) return frame * 0.1;
    }
    return -1;
  }
};

TEST_F(AdMaxTest, LoadFailuresBackOffExponentiallyAndWrap) {
  struct Case {
    const char* name;
    bool rewarded;
  };
  StartAds();
  for (const Case& c : {Case{"interstitial", false}, Case{"rewarded", true}}) {
    SCOPED_TRACE(c.name);
    const std::string& unit = c.rewarded ? rewardedUnit() : interstitialUnit();
    // Queued after StartAds, so loads made during start-up cannot use up any of the seven
    // failures.
    fake->ScriptLoads(unit, std::vector<eng::FakeLoad>(7, eng::FakeLoad::Failure("No Fill")));
    eng::Time::SetTimeScale(0);  // reloads go on while the game is paused
    c.rewarded ? adMax->LoadRewardedAd() : adMax->LoadInterstitial();
    std::vector<double> waits;
    // Each call returns in the frame in which the next load was asked for. That load fails too, so
    // the following call measures the next wait.
    for (int i = 0; i < 7; ++i) waits.push_back(SecondsUntilNextLoad(unit));
    // The wait doubles from 2 s up to 64 s at the sixth failure, and the seventh starts over at 2
    // s.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 2};
    ASSERT_EQ(waits.size(), expected.size());
    // 0.15 allows for one frame of 0.1 s plus rounding.
    for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.15) << "failure " << i + 1;
    // The eighth load succeeded: the next failure waits 2 s again.
    Step();
    // The step above delivers the success, which sets the attempt counter back to 0.
    EXPECT_EQ(c.rewarded ? adMax->retryRewardAttempt : adMax->retryInterAttempt, 0);
    fake->ScriptLoads(unit, {eng::FakeLoad::Failure("No Fill")});
    c.rewarded ? adMax->LoadRewardedAd() : adMax->LoadInterstitial();
    EXPECT_NEAR(SecondsUntilNextLoad(unit), 2, 0.15);
    Step();
    eng::Time::SetTimeScale(1);
  }
}

TEST_F(AdMaxTest, AFailedLoadSendsAFailEventOnlyWithAPlacement) {
  StartAds();
  // One failure for each of the two loads below; the different reasons show which of them was
  // reported.
  fake->ScriptLoads(interstitialUnit(),
                    {eng::FakeLoad::Failure("No Fill"), eng::FakeLoad::Failure("timeout")});
  adMax->LoadInterstitial();
  Step();
  EXPECT_TRUE(TrackedNames().empty()) << "no placement set yet";
  AnalyticDataHelper::adData = AdAnalticData("result", 5, 1);
  adMax->LoadInterstitial();
  Step();
  const auto calls = eng::CallsOfKind(*log, "track");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "ads_request_fail");
  // The reason is "timeout", so the event belongs to the second load, made after the placement was
  // set.
  EXPECT_EQ(calls[0].props, AdAnalticData("result", 5, 1).GetPostData("timeout"));
}

TEST_F(AdMaxTest, ADisplayedInterstitialSendsEventsAndCounts) {
  struct Case {
    const char* name;
    AdType type;
    const char* group;
    bool tagChanged;
    bool reviveEvent;
  };
  const Case cases[] = {
      {"result", AdType::ReusltAd, "revivewill", false, false},
      {"tag changed", AdType::TagChanged, "default", true, false},
      {"revive in the revive group", AdType::Revive, "revivewill", false, true},
      {"revive in another group", AdType::Revive, "default", false, false},
  };
  StartAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One start serves all rows, so the events of the row before have to go.
    log->clear();
    auto* records = RecordDataMgr::Instance();
    records->gameChannel = c.group;
    // Starts at 3 and not at 0, so the check for 4 shows that the display adds to the count
    // instead of overwriting it.
    SetToday(RecordKey::ADIDailyCount, 3);
    SetToday(RecordKey::MainTagChangedShowAd, 0);
    AnalyticDataHelper::adData = AdAnalticData("result", 5, 1);
    fake->SetReady(interstitialUnit(), true);
    ASSERT_TRUE(ads->ShowInterstitialVideo(c.type));
    Step();
    std::vector<std::string> expected{"ads_request_success", "ads_show", "ads_show_success"};
    // The revive event comes after ads_show and before ads_show_success, which is index 2. It
    // needs both the Revive type and the "revivewill" group.
    if (c.reviveEvent) expected.insert(expected.begin() + 2, "show_reviveadi");
    EXPECT_EQ(TrackedNames(), expected);
    const auto calls = eng::CallsOfKind(*log, "track");
    EXPECT_EQ(calls[1].props,
              (eng::Properties{{"page", std::string("result")}, {"event_situation", 5}, {"ads_type", 1}}));
    if (c.reviveEvent) {
      // Index 2 holds the revive event in this case alone; in the other rows it is
      // ads_show_success.
      EXPECT_EQ(calls[2].props, (eng::Properties{{"ReviveWill", ReviveMgr::Instance()->WillRevive()}}));
    }
    EXPECT_EQ(Today(RecordKey::ADIDailyCount), 4);
    EXPECT_EQ(records->GetRecordDataStr(RecordKey::PrepareAdiTime, 0, ""), "12/17/2026 09:05:07");
    EXPECT_EQ(Today(RecordKey::MainTagChangedShowAd), c.tagChanged ? 1 : 0);
    // Ends the show before the next row asks for another interstitial.
    fake->CloseAd();
    Step();
  }
}

TEST_F(AdMaxTest, AnInterstitialWithoutAdInformationIsNotCounted) {
  StartAds();
  eng::LogCapture capture;
  // The SDK then has no information on the unit, although the ad itself is still shown.
  fake->SetAdInfo(interstitialUnit(), std::nullopt);
  AnalyticDataHelper::adData = AdAnalticData("result", 5, 1);
  ASSERT_TRUE(ads->ShowInterstitialVideo(AdType::ReusltAd));
  Step();
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "检查插屏ID："));
  EXPECT_EQ(Today(RecordKey::ADIDailyCount), 0);
  // The request and show events are missing, while the success event arrives with the paid
  // impression.
  EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"ads_show_success"}))
      << "the paid impression still counts";
  fake->CloseAd();
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the game still resumes";
}

TEST_F(AdMaxTest, ARewardWithoutAdInformationIsIgnored) {
  StartAds();
  eng::LogCapture capture;
  fake->SetAdInfo(rewardedUnit(), std::nullopt);
  RecordingReceiver receiver;
  ads->ShowRewardAds(AdType::Revive, &receiver, true);
  Step();
  fake->CloseAd();
  Step();
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "检查激励广告ID！"));
  // The receiver gets exactly one answer, false, so whoever asked for the ad is not left waiting
  // and no reward is given.
  EXPECT_EQ(receiver.answers, (std::vector<bool>{false}));
  EXPECT_EQ(Today(RecordKey::ADVDailyCount), 0);
}

TEST_F(AdMaxTest, RewardedDisplaysSendTheirEventsAndTheCloseStoresTheTime) {
  StartAds();
  AnalyticDataHelper::adData = AdAnalticData("revive", 4, 2);
  RecordingReceiver receiver;
  ads->ShowRewardAds(AdType::Revive, &receiver, true);
  Step();
  EXPECT_EQ(TrackedNames(),
            (std::vector<std::string>{"ads_request_success", "ads_show", "ads_show_success"}));
  EXPECT_EQ(eng::CallsOfKind(*log, "track")[0].props, AdAnalticData("revive", 4, 2).GetPostData());
  // Moves the clock between display and close. The stored time must then be 09:05:37, the moment
  // of the close, and not 09:05:07.
  eng::WallClock::Advance(eng::TimeSpan::FromSeconds(30));
  fake->CloseAd();
  Step();
  EXPECT_EQ(RecordDataMgr::Instance()->GetRecordDataStr(RecordKey::PrepareAdiTime, 0, ""),
            "12/17/2026 09:05:37");
}

TEST_F(AdMaxTest, PaidImpressionsReachTheRevenueReporting) {
  StartAds();
  auto* records = RecordDataMgr::Instance();
  const double before = records->Total_Ads_Revenue();
  // The last value is the revenue of one impression, which the paid callback adds to the totals.
  fake->SetAdInfo(bannerUnit(), eng::AdInfo{bannerUnit(), "fake", "", 0.004});
  fake->PayBanner();
  Step();
  EXPECT_TRUE(TrackedNames().empty()) << "a banner impression sends no ad event";
  EXPECT_NEAR(records->Total_Ads_Revenue(), before + 0.004, 1e-9);
  fake->SetAdInfo(interstitialUnit(), eng::AdInfo{interstitialUnit(), "fake", "", 0.002});
  ASSERT_TRUE(ads->ShowInterstitialVideo(AdType::ReusltAd));
  Step();
  // 0.004 from the banner and 0.002 from the interstitial add up to 0.006.
  EXPECT_NEAR(records->Total_Ads_Revenue(), before + 0.006, 1e-9);
  EXPECT_NEAR(records->PlayerRevenue(), 0.006, 1e-9) << "today's revenue";
  fake->CloseAd();
  Step();

  std::vector<std::string> handed;
  // The handler gets the unit of each paid impression; the one banner payment below must give one
  // entry.
  AdMax::paidEventHandler = [&](const std::string& unit, const eng::AdInfo&) { handed.push_back(unit); };
  fake->PayBanner();
  Step();
  EXPECT_EQ(handed, std::vector<std::string>{bannerUnit()});
}

TEST_F(AdMaxTest, InitStartsTheRevenueTables) {
  // With this hook empty, Init has to start the real revenue tables, which the two checks at the
  // end look for.
  AdMax::startRevenueReporting = nullptr;
  // Points at the local machine, so the test needs no remote table; the table must have rows all
  // the same.
  AdRevenue::Instance()->SetRemoteTableUrlForTest("http://127.0.0.1:9/Taichi.json.txt");
  // Emptied first, so that the check below passes only if the start connected it.
  RecordDataMgr::Instance()->dailyRevenueCheck = nullptr;
  StartAds();
  EXPECT_TRUE(RecordDataMgr::Instance()->dailyRevenueCheck) << "the daily threshold check is connected";
  EXPECT_FALSE(AdRevenue::Instance()->table().empty());
}

TEST_F(AdMaxTest, InitSetsUpTheSdkOnceWithTheBanner) {
  int reporting = 0;
  AdMax::startRevenueReporting = [&] { ++reporting; };
  StartAds();
  EXPECT_EQ(fake->sdkKey(), AdSettings::kDefaultSdkKey);
  EXPECT_EQ(fake->initializeCount(), 1);
  EXPECT_TRUE(fake->banner().created);
  EXPECT_EQ(fake->banner().unit, bannerUnit());
  EXPECT_EQ(fake->banner().extras.at("adaptive_banner"), "true");
  EXPECT_EQ(fake->banner().background, eng::Color::Black());
  EXPECT_FALSE(fake->bannerVisible()) << "created, not shown";

  eng::LogCapture capture;
  // A second Init logs an error and does not initialise the SDK again, but it does start the
  // revenue reporting once more, hence 2 below.
  adMax->Init();
  Step();
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "initialised already"));
  EXPECT_EQ(fake->initializeCount(), 1);
  EXPECT_EQ(reporting, 2) << "the revenue tables are loaded at every Init";
  // Still one listener per callback: one load gives one reset, one fail event per failure.
  AnalyticDataHelper::adData = AdAnalticData("result", 5, 1);
  fake->ScriptLoads(interstitialUnit(), {eng::FakeLoad::Failure("No Fill")});
  adMax->LoadInterstitial();
  Step();
  // Callbacks registered a second time would report this one failure twice.
  EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"ads_request_fail"}));
}

TEST_F(AdMaxTest, DebugViewAndAppInstanceIdReachTheSdk) {
  StartAds();
  adMax->showDebugView();
  EXPECT_TRUE(fake->verbose());
  EXPECT_EQ(fake->debuggerShown(), 1);
  ASSERT_TRUE(FirebaseSDK::InitInstanceIdForSdk) << "installed by Init";
  FirebaseSDK::InitInstanceIdForSdk("instance-42");
  EXPECT_EQ(fake->userId(), "instance-42");
  // The empty id must leave the earlier one in place.
  FirebaseSDK::InitInstanceIdForSdk("");
  EXPECT_EQ(fake->userId(), "instance-42") << "an empty id is not set";
}

TEST_F(AdMaxTest, AStrayCloseResumesNothing) {
  StartAds();
  // 0.5 is neither the paused 0 nor the normal 1, so a pause or a resume would both show up.
  eng::Time::SetTimeScale(0.5f);
  // Fires the SDK's hidden callback directly, with no show before it.
  fake->callbacks.interstitialHidden.Invoke(interstitialUnit(), eng::AdInfo{});
  EXPECT_EQ(eng::Time::timeScale(), 0.5f) << "a close with no show of ours leaves the clock alone";
  // The counter must stay at 0 and not drop below it, or the next real show would be miscounted.
  EXPECT_EQ(adMax->pendingShows(), 0);
}

}  // namespace
}  // namespace quor::test
