/*
 * Drives AdsManager through its daily caps, rewarded and interstitial videos, the pausing of the
 * game and the banner, with the scripted SDK deciding how loads and shows end. A request pauses
 * time and sound, the SDK's answers arrive when frames are stepped, and the close resumes the game
 * and tells the receiver. Tests therefore step between showing, closing and checking. Caps are
 * counted in per-day records, which is why the clock is fixed as well.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/audio/Mixer.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/WallClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/OpenAdManager.h"
#include "tests/services/AdsFixture.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/UIRoot.h"

namespace quor::test {
namespace {

class AdsManagerTest : public AdsFixture {
 protected:
  // One minute before midnight on the last day of a month, so a short advance changes both the day
  // and the month.
  void SetUp() override {
    AdsFixture::SetUp();
    eng::WallClock::SetForTest(eng::DateTime(2026, 3, 31, 23, 59, 0, 0, eng::DateTimeKind::Local));
  }
  // Shows the rewarded video and closes it with the outcome.
  void WatchRewarded(RecordingReceiver& receiver, eng::FakeShowOutcome outcome) {
    // The outcome is set before the request. The first step lets the display be reported and the
    // second delivers the close with its reward, so the receiver has its answer on return.
    fake->SetShowOutcome(rewardedUnit(), outcome);
    ads->ShowRewardAds(AdType::Revive, &receiver, true);
    Step();
    fake->CloseAd();
    Step();
  }
};

// ---- caps ----

TEST_F(AdsManagerTest, DailyCapsStopRequestsUntilTheNextDay) {
  struct Case {
    const char* name;
    bool rewarded;
    int cap;
    int countToday;
    bool shown;
  };
  const Case cases[] = {
      {"rewarded below the cap", true, 30, 29, true},
      {"rewarded at the cap", true, 30, 30, false},
      {"rewarded at a lowered cap", true, 5, 5, false},
      {"interstitial below the cap", false, 20, 19, true},
      {"interstitial at the cap", false, 20, 20, false},
      {"interstitial at a lowered cap", false, 5, 6, false},
  };
  StartAds();
  int month = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A minute before the end of a month of its own, so that no case finds another's counts.
    ++month;
    // The six cases use January to June; February, for example, starts on the 28th. Two minutes
    // later it is the first of the next month, a day that the following case, at that month's end,
    // does not touch.
    const int lastDay = eng::DateTime::DaysInMonth(2026, month);
    eng::WallClock::SetForTest(eng::DateTime(2026, month, lastDay, 23, 59, 0, 0, eng::DateTimeKind::Local));
    const std::string& unit = c.rewarded ? rewardedUnit() : interstitialUnit();
    std::string_view key = c.rewarded ? RecordKey::ADVDailyCount : RecordKey::ADIDailyCount;
    (c.rewarded ? ads->advCount : ads->adiCount) = c.cap;
    // Written after the clock was moved, since the count is stored under the current date.
    SetToday(key, c.countToday);
    // With an ad ready, the cap is the one thing left that can refuse the request.
    fake->SetReady(unit, true);
    RecordingReceiver receiver;
    const int before = fake->showCount(unit);
    bool answer = false;
    if (c.rewarded)
      ads->ShowRewardAds(AdType::UnlockSong, &receiver, false);
    else
      answer = ads->ShowInterstitialVideo(AdType::ReusltAd);
    // Counts shows as a difference because the fake's counter runs on through all cases.
    EXPECT_EQ(fake->showCount(unit) - before, c.shown ? 1 : 0);
    if (!c.rewarded) {
      EXPECT_EQ(answer, c.shown);
    }
    if (c.shown) {
      Step();
      fake->CloseAd();
      Step();
    }
    // Past midnight, in the next month, the counter starts again.
    eng::WallClock::Advance(eng::TimeSpan::FromMinutes(2));
    // At 00:01 the record of the new day is empty, so even the lowered caps of 5 let a request
    // through.
    EXPECT_EQ(Today(key), 0);
    fake->SetReady(unit, true);
    const int shownBefore = fake->showCount(unit);
    if (c.rewarded)
      ads->ShowRewardAds(AdType::UnlockSong, &receiver, false);
    else
      EXPECT_TRUE(ads->ShowInterstitialVideo(AdType::ReusltAd));
    EXPECT_EQ(fake->showCount(unit) - shownBefore, 1) << "the next day it shows again";
    Step();
    fake->CloseAd();
    Step();
  }
}

TEST_F(AdsManagerTest, TheThirtiethVideoCountsAndTheNextRequestGetsTheToast) {
  UIRoot* root = MakeUiRoot();
  ASSERT_TRUE(root);
  StartAds();
  // 29 videos plus the one watched here reach the cap of 30. The reward raises the count, so the
  // next request is the first to be refused.
  SetToday(RecordKey::ADVDailyCount, 29);
  RecordingReceiver receiver;
  WatchRewarded(receiver, eng::FakeShowOutcome::RewardThenClose);
  EXPECT_EQ(Today(RecordKey::ADVDailyCount), 30);
  EXPECT_EQ(receiver.answers, (std::vector<bool>{true}));

  fake->SetReady(rewardedUnit(), true);
  const int shows = fake->showCount(rewardedUnit());
  RecordingReceiver late;
  ads->ShowRewardAds(AdType::Revive, &late, true);
  Step();
  EXPECT_EQ(fake->showCount(rewardedUnit()), shows);
  // A request refused by the cap gives the receiver no answer at all, not even false; the toast is
  // the only reply.
  EXPECT_TRUE(late.answers.empty());
  const std::string expected = LanguageManager::GetValidatedString("no_ads");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(root->uiToast->toastText->text(), expected);
  EXPECT_GT(root->uiToast->group->alpha(), 0.9f);
  // The toast is still opaque right after the request and has to be faded out a tenth of a second
  // past its time.
  StepSeconds(AdsManager::kNoAdsToastSeconds + 0.1);
  EXPECT_LT(root->uiToast->group->alpha(), 0.05f) << "the toast lasts two seconds";
}

// ---- rewarded flows ----

TEST_F(AdsManagerTest, RewardedVideoOutcomesReachTheReceiverOnce) {
  struct Case {
    const char* name;
    eng::FakeShowOutcome outcome;
    bool answer;
    int counted;
  };
  const Case cases[] = {
      {"closed early", eng::FakeShowOutcome::CloseWithoutReward, false, 0},
      {"watched to the end", eng::FakeShowOutcome::RewardThenClose, true, 1},
      // The reward arrives after the close: the receiver has heard false, yet the video counts.
      {"reward after the close", eng::FakeShowOutcome::CloseThenReward, false, 1},
  };
  StartAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the count at zero again, so each row can state the number its own outcome adds.
    SetToday(RecordKey::ADVDailyCount, 0);
    fake->SetReady(rewardedUnit(), true);
    RecordingReceiver receiver;
    WatchRewarded(receiver, c.outcome);
    // Extra frames for the reward that comes after the close; a second answer to the receiver
    // would also show up in them.
    Step(3);
    EXPECT_EQ(receiver.answers, std::vector<bool>{c.answer});
    EXPECT_EQ(Today(RecordKey::ADVDailyCount), c.counted);
    EXPECT_FALSE(ads->source);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(eng::Mixer::Main().paused());
  }
}

TEST_F(AdsManagerTest, ARepeatedRewardCallbackPaysOnce) {
  StartAds();
  RecordingReceiver receiver;
  ads->ShowRewardAds(AdType::Revive, &receiver, true);
  Step();
  // Called directly, as an SDK that repeats its reward would do. The scripted outcome is then set
  // to a close without reward, so the true answer and the single count can come from these two
  // calls alone.
  ads->RewardedVideoAdRewardedEvent();
  ads->RewardedVideoAdRewardedEvent();
  fake->SetShowOutcome(rewardedUnit(), eng::FakeShowOutcome::CloseWithoutReward);
  fake->CloseAd();
  Step();
  EXPECT_EQ(Today(RecordKey::ADVDailyCount), 1);
  EXPECT_EQ(receiver.answers, (std::vector<bool>{true}));
}

TEST_F(AdsManagerTest, AReceiverGoneBeforeTheCloseIsNotCalled) {
  StartAds();
  auto receiver = std::make_unique<RecordingReceiver>();
  ads->ShowRewardAds(AdType::UnlockSkin, receiver.get(), true);
  Step();
  // The receiver is destroyed while the ad is still up. The manager has to notice this by itself,
  // since nobody tells it, and the watched video still counts for the day.
  receiver.reset();
  fake->CloseAd();
  Step();  // would call a destroyed receiver
  EXPECT_FALSE(ads->source);
  EXPECT_EQ(Today(RecordKey::ADVDailyCount), 1);
}

TEST_F(AdsManagerTest, NotReadyWithWaitRetriesOnceBehindTheOverlay) {
  UIRoot* root = MakeUiRoot();
  ASSERT_TRUE(root);
  StartAds();
  int loadFailed = 0;
  ads->OnAdsLoadFailed.AddListener([&] { ++loadFailed; });
  eng::GameObject* overlay = root->adWaitingWnd.Get();
  ASSERT_TRUE(overlay);

  // Still nothing after the wait: overlay off, failure raised, receiver never called.
  fake->SetReady(rewardedUnit(), false);
  // Failures are scripted for two loads, so neither the load started by the request nor a further
  // one can make the video ready.
  fake->ScriptLoads(rewardedUnit(), {eng::FakeLoad::Failure("No Fill"), eng::FakeLoad::Failure("No Fill")});
  RecordingReceiver receiver;
  const int loads = fake->loadCount(rewardedUnit());
  ads->ShowRewardAds(AdType::Revive, &receiver, true);
  EXPECT_TRUE(overlay->activeSelf());
  // The request itself starts a load at once; the wait gives that load time to finish.
  EXPECT_EQ(fake->loadCount(rewardedUnit()), loads + 1);
  eng::Time::SetTimeScale(0);  // a paused game does not hold the wait up
  // Checked 0.2 seconds before the retry and, after 0.4 more, 0.2 seconds behind it, which pins
  // down the moment the overlay goes and the failure is raised.
  StepSeconds(AdsManager::kRewardRetrySeconds - 0.2);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(loadFailed, 0);
  StepSeconds(0.4);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(loadFailed, 1);
  // A video that never appeared is reported through OnAdsLoadFailed, and the receiver is not told
  // false.
  EXPECT_TRUE(receiver.answers.empty());
  EXPECT_EQ(fake->showCount(rewardedUnit()), 0);

  // Ready by the retry: shown, overlay hidden.
  eng::Time::SetTimeScale(1);
  fake->SetReady(rewardedUnit(), false);
  ads->ShowRewardAds(AdType::Revive, &receiver, true);
  EXPECT_TRUE(overlay->activeSelf());
  // The ad becomes ready while the overlay is up, but it is shown by the retry at the end of the
  // wait. The failure count stays at the 1 from the first half.
  fake->SetReady(rewardedUnit(), true);
  StepSeconds(AdsManager::kRewardRetrySeconds + 0.2);
  EXPECT_EQ(fake->showCount(rewardedUnit()), 1);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(loadFailed, 1);
}

TEST_F(AdsManagerTest, WithoutWaitANotReadyVideoFailsAtOnce) {
  StartAds();
  int loadFailed = 0;
  ads->OnAdsLoadFailed.AddListener([&] { ++loadFailed; });
  fake->SetReady(rewardedUnit(), false);
  RecordingReceiver receiver;
  ads->ShowRewardAds(AdType::UnlockSong, &receiver, false);
  EXPECT_EQ(loadFailed, 1);
  // Long enough for a wrongly scheduled retry to show itself; the failure was already raised
  // inside the call.
  StepSeconds(4);
  EXPECT_EQ(fake->showCount(rewardedUnit()), 0);
  EXPECT_TRUE(receiver.answers.empty());
}

// ---- interstitial flows ----

TEST_F(AdsManagerTest, InterstitialNotReadyAnswersFalseAndLoadsOne) {
  StartAds();
  eng::LogCapture capture;
  fake->SetReady(interstitialUnit(), false);
  const int loads = fake->loadCount(interstitialUnit());
  EXPECT_FALSE(ads->ShowInterstitialVideo(AdType::ReusltAd));
  // The flag falls with the first request, even though nothing was shown.
  EXPECT_FALSE(ads->isFirst);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Normal, "[ADI]未找到可用的插屏广告"));
  Step();
  // The refused request starts a load for the next one, but the ad it brings is not shown
  // afterwards.
  EXPECT_EQ(fake->loadCount(interstitialUnit()), loads + 1);
  EXPECT_EQ(fake->showCount(interstitialUnit()), 0);
}

TEST_F(AdsManagerTest, InterstitialShowsPausesAndReloadsOnClose) {
  StartAds();
  // The app-open manager has to exist here because the interstitial sets its pauseOnOther flag,
  // which holds app-open ads back while another ad is coming up.
  auto* openAds = eng::GameObject::Create("OpenAdManager")->AddComponent<OpenAdManager>();
  int closed = 0;
  ads->OnAdiClosed.AddListener([&] { ++closed; });
  EXPECT_TRUE(ads->ShowInterstitialVideo(AdType::ReusltAd));
  EXPECT_EQ(ads->interstitialType, AdType::ReusltAd);
  EXPECT_TRUE(openAds->pauseOnOther) << "until the adapter hears the ad is displayed";
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(eng::Mixer::Main().paused());
  Step();
  EXPECT_FALSE(openAds->pauseOnOther);
  // Taken before the close, so the one load that follows is the replacement for the ad just shown.
  const int loads = fake->loadCount(interstitialUnit());
  fake->CloseAd();
  StepSeconds(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(fake->loadCount(interstitialUnit()), loads + 1);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(eng::Mixer::Main().paused());
  // adsTime notes when the ad closed; half a second was stepped since then, hence the tolerance of
  // 0.6.
  EXPECT_NEAR(ads->adsTime, eng::Time::time(), 0.6);
}

// ---- pause of the game ----

TEST_F(AdsManagerTest, ToggleGameActivitiesKeepsTheTimeStoppedUnderThePausePage) {
  struct Case {
    bool active;
    bool pausePage;
    float scaleBefore;
    float scale;
    bool audioPaused;
  };
  const Case cases[] = {
      {false, false, 1, 0, true},
      {false, true, 1, 0, true},
      {true, false, 0, 1, false},
      {true, true, 0, 0, false},
  };
  StartAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << c.active << " pause page " << c.pausePage);
    AdsManager::pausePageOn = [&] { return c.pausePage; };
    eng::Time::SetTimeScale(c.scaleBefore);
    // The mixer starts in the state opposite to the expected one, so a call that does nothing
    // would fail. In the last row the sound comes back while the time stays at 0, because the
    // pause page still holds it.
    eng::Mixer::Main().SetPause(c.active);
    ads->ToggleGameActivities(c.active);
    EXPECT_EQ(eng::Time::timeScale(), c.scale);
    EXPECT_EQ(eng::Mixer::Main().paused(), c.audioPaused);
  }
}

TEST_F(AdsManagerTest, AnInterstitialFailingToShowResumesTheGameAtOnce) {
  StartAds();
  fake->SetShowOutcome(interstitialUnit(), eng::FakeShowOutcome::DisplayFails);
  // The answer is true although the ad will fail: it says that a show was started, and the failure
  // arrives with the next frame.
  EXPECT_TRUE(ads->ShowInterstitialVideo(AdType::ReusltAd));
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(eng::Mixer::Main().paused());
  // The failed show must be taken off the count, or the next ad's close would leave the game
  // paused.
  EXPECT_EQ(adMax->pendingShows(), 0);
}

TEST_F(AdsManagerTest, TwoOverlappingFullScreenRequestsResumeOnlyAfterBoth) {
  StartAds();
  // A phone holds the second ad's failure until the first closes; a network may also report it at
  // once, while the first is still up.
  for (const bool hold : {true, false}) {
    SCOPED_TRACE(hold ? "held" : "reported at once");
    // With holding on, the second ad's failure arrives after the close; with it off, it arrives
    // while the interstitial is on screen. Neither order may resume the game early.
    fake->SetHoldOtherUnits(hold);
    fake->SetReady(interstitialUnit(), true);
    fake->SetReady(rewardedUnit(), true);
    RecordingReceiver receiver;
    EXPECT_TRUE(ads->ShowInterstitialVideo(AdType::ReusltAd));
    ads->ShowRewardAds(AdType::Revive, &receiver, false);  // refused by the SDK: one ad at a time
    Step(3);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the interstitial is still up";
    EXPECT_TRUE(eng::Mixer::Main().paused());
    fake->CloseAd();
    Step(2);
    // Both requests were counted as pending, so time and sound return when the failure and the
    // close have both been taken off, in whichever order they came.
    EXPECT_EQ(adMax->pendingShows(), 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(eng::Mixer::Main().paused());
    EXPECT_TRUE(receiver.answers.empty()) << "no video was shown to it";
  }
}

TEST_F(AdsManagerTest, ABackgroundLoadFailureNeverResumesTheGameUnderAnAd) {
  StartAds();
  fake->SetHoldOtherUnits(false);  // a network that reports at once, unlike a phone
  fake->ScriptLoads(interstitialUnit(), {eng::FakeLoad::Failure("No Fill")});
  RecordingReceiver receiver;
  ads->ShowRewardAds(AdType::Revive, &receiver, true);
  // The interstitial load fails while the rewarded video is on screen. A failed load never paused
  // the game, so it has no pause to lift; the close of the video does that.
  ads->LoadInterstitial();
  Step(2);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(eng::Mixer::Main().paused());
  fake->CloseAd();
  Step();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// ---- banner ----

TEST_F(AdsManagerTest, BannerWaitsForTheFirstResultAndCountsItsScreens) {
  StartAds();
  ads->ShowBanner();
  EXPECT_FALSE(fake->bannerVisible()) << "not before the first result screen";
  // A banner request before the first result is dropped and not counted, so it needs no matching
  // hide and does not appear later by itself.
  EXPECT_EQ(adMax->bannerCount, 0);

  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
  // Two screens ask for the banner and one lets go: 2 - 1 = 1, so it stays. It disappears when the
  // count reaches 0.
  ads->ShowBanner();
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_TRUE(fake->bannerVisible()) << "another screen still wants it";
  EXPECT_EQ(adMax->bannerCount, 1);
  ads->HideBanner();
  EXPECT_FALSE(fake->bannerVisible());
  // One hide too many leaves the count at 0. At -1 the next ShowBanner would only bring it back to
  // 0 and the banner would stay away.
  ads->HideBanner();
  EXPECT_EQ(adMax->bannerCount, 0);
  EXPECT_FALSE(fake->bannerVisible());
  EXPECT_EQ(ads->GetBannerStatus(), BANNER_STATUS::LOADING);
}

TEST_F(AdsManagerTest, WithoutANetworkRequestsAreSkipped) {
  eng::GameObject* object = eng::GameObject::Create("AdsManager");
  // mainAdn is left unset, so the manager starts without a network and logs the error.
  ads = object->AddComponent<AdsManager>();
  eng::LogCapture capture;
  Step(2);
  EXPECT_TRUE(capture.Contains(eng::LogChannel::Error, "no ad network"));
  RecordingReceiver receiver;
  // From here on the calls must return quietly without a network to pass them to: no answer to the
  // receiver, false for the interstitial, and an SDK that was never initialised.
  ads->ShowRewardAds(AdType::UnlockSong, &receiver, false);
  EXPECT_FALSE(ads->ShowInterstitialVideo(AdType::ReusltAd));
  ads->ShowBanner();
  ads->HideBanner();
  EXPECT_TRUE(receiver.answers.empty());
  EXPECT_EQ(fake->initializeCount(), 0);
}

}  // namespace
}  // namespace quor::test
