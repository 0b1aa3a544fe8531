/*
 * Drives the desktop ad mediation SDK frame by frame and checks what a game hears and sees from
 * it: load results, the full-screen card and the banner strip. The fixture owns the SDK, and the
 * listeners added by Make write short lines such as "loaded rv" into one shared list that tests
 * compare in order. Loads and closes take engine frames to be reported, so a test calls Make, asks
 * for something, runs frames and then looks. The queue, the time scale and the engine outlive a
 * test, so the fixture puts them back.
 */
#include "engine/sdk/DesktopAdMediationSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Time.h"
#include "engine/sdk/MainThreadQueue.h"

namespace {

constexpr const char* kRewarded = "rv";
constexpr const char* kInterstitial = "iv";
constexpr const char* kBanner = "bn";
constexpr float kFrame = 0.1f;

class DesktopAdMediationSdkTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::MainThreadQueue::Main().Clear(); }
  void TearDown() override {
    // The SDK goes first: its listeners write into heard, which is declared after sdk and would
    // otherwise be destroyed before it.
    sdk.reset();
    eng::MainThreadQueue::Main().Clear();
    eng::Time::SetTimeScale(1);
    eng::Engine::Reset();
  }
  // Must run before anything touches sdk. No listener is added for a displayed interstitial or a
  // loaded banner, so those leave no line in heard.
  void Make(eng::DesktopAdOptions options = {}) {
    sdk = std::make_unique<eng::DesktopAdMediationSdk>(options);
    auto& cb = sdk->callbacks;
    cb.rewardedLoaded.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { heard.push_back("loaded " + u); });
    cb.rewardedLoadFailed.AddListener([this](const std::string& u, const eng::AdError& e) {
      heard.push_back("failed " + u + " " + e.message);
    });
    cb.interstitialLoaded.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { heard.push_back("loaded " + u); });
    cb.interstitialHidden.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { heard.push_back("hidden " + u); });
    cb.rewardedDisplayed.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { heard.push_back("displayed " + u); });
    cb.rewardedReceivedReward.AddListener([this](const std::string& u, const eng::AdReward&,
                                                 const eng::AdInfo&) { heard.push_back("reward " + u); });
    cb.rewardedHidden.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { heard.push_back("hidden " + u); });
    cb.bannerLoadFailed.AddListener([this](const std::string& u, const eng::AdError& e) {
      heard.push_back("failed " + u + " " + e.message);
    });
  }
  void Run(float seconds) {
    // The small tolerance keeps rounding in the summed t from adding a frame: Run(0.2f) steps at 0
    // and 0.1 and stops at 0.2, which is two frames.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) eng::Engine::Frame(kFrame);
  }
  // Waits two frames longer than the load delay, so the result has been delivered and its line is
  // already in heard on return.
  void LoadAndWait(const char* unit, bool rewarded) {
    rewarded ? sdk->LoadRewardedAd(unit) : sdk->LoadInterstitial(unit);
    Run(sdk->options().loadSeconds + 2 * kFrame);
  }

  std::unique_ptr<eng::DesktopAdMediationSdk> sdk;
  std::vector<std::string> heard;
};

TEST_F(DesktopAdMediationSdkTest, LoadsSucceedAfterTheirDelayInRealTime) {
  Make();
  eng::Time::SetTimeScale(0);  // the game's clock stopped: loads still finish
  sdk->LoadRewardedAd(kRewarded);
  // Stops two frames short of the delay, then the next Run goes one frame past it, so the load has
  // to finish within that window.
  Run(sdk->options().loadSeconds - 2 * kFrame);
  EXPECT_FALSE(sdk->IsRewardedAdReady(kRewarded));
  Run(3 * kFrame);
  EXPECT_TRUE(sdk->IsRewardedAdReady(kRewarded));
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded rv"}));
}

TEST_F(DesktopAdMediationSdkTest, AdsOffMeansNoFillAndNothingReady) {
  eng::DesktopAdOptions off;
  off.enabled = false;
  Make(off);
  LoadAndWait(kRewarded, true);
  // The banner is requested after the rewarded failure has arrived, which fixes the order of the
  // two lines expected below.
  sdk->CreateBanner(kBanner, eng::BannerPosition::BottomCenter);
  sdk->ShowBanner(kBanner);
  Run(sdk->options().loadSeconds + 2 * kFrame);
  EXPECT_FALSE(sdk->IsRewardedAdReady(kRewarded));
  EXPECT_FALSE(sdk->bannerView()) << "no strip without fill";
  EXPECT_EQ(heard, (std::vector<std::string>{"failed rv No Fill", "failed bn No Fill"}));
}

TEST_F(DesktopAdMediationSdkTest, RewardedCardPaysOnlyWhenItsCountdownRanOut) {
  struct Case {
    float watchSeconds;
    std::vector<std::string> afterClose;
  };
  // The default rewarded countdown has to lie between these two watch times: 1 second leaves it
  // running, 6.5 seconds outlasts it. A new default outside that range breaks one of the cases.
  const Case cases[] = {{1.0f, {"hidden rv"}}, {6.5f, {"reward rv", "hidden rv"}}};
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watchSeconds);
    LoadAndWait(kRewarded, true);
    // Drops the "loaded rv" line, so the comparisons below start at the show. Both cases share one
    // SDK, so the second also proves that a unit can be loaded and shown again.
    heard.clear();
    sdk->ShowRewardedAd(kRewarded, "Revive");
    ASSERT_TRUE(sdk->card());
    EXPECT_FALSE(sdk->IsRewardedAdReady(kRewarded));
    Run(c.watchSeconds);
    // Even when the countdown has run out, the reward is not reported while the card is up; it
    // comes with the close, ahead of "hidden rv".
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed rv"}));
    EXPECT_TRUE(sdk->card()->canClose()) << "a rewarded card may always be closed";
    EXPECT_TRUE(sdk->card()->Close());
    Run(2 * kFrame);
    std::vector<std::string> expected{"displayed rv"};
    expected.insert(expected.end(), c.afterClose.begin(), c.afterClose.end());
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(sdk->card());
  }
}

TEST_F(DesktopAdMediationSdkTest, InterstitialCardClosesOnlyAfterItsCountdown) {
  Make();
  LoadAndWait(kInterstitial, false);
  sdk->ShowInterstitial(kInterstitial, "ReusltAd");
  ASSERT_TRUE(sdk->card());
  Run(1);
  EXPECT_FALSE(sdk->card()->canClose());
  EXPECT_FALSE(sdk->card()->closeButton()->gameObject()->activeSelf()) << "no close button yet";
  EXPECT_FALSE(sdk->card()->Close());
  // Together with the second already run, this goes one second past the countdown. The check
  // before it needs interstitialSeconds to be more than 1.
  Run(sdk->options().interstitialSeconds);
  EXPECT_TRUE(sdk->card()->closeButton()->gameObject()->activeSelf());
  EXPECT_TRUE(sdk->card()->Close());
  Run(2 * kFrame);
  // The refused Close left no "hidden iv" behind, so the line appears once.
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded iv", "hidden iv"}));
}

TEST_F(DesktopAdMediationSdkTest, ASecondFullScreenShowFailsWhileOneIsUp) {
  Make();
  int failed = 0;
  sdk->callbacks.interstitialDisplayFailed.AddListener(
      [&](const std::string&, const eng::AdError&, const eng::AdInfo&) { ++failed; });
  LoadAndWait(kRewarded, true);
  LoadAndWait(kInterstitial, false);
  // Both units are loaded, so the only reason to refuse the interstitial is the rewarded card
  // already on screen.
  sdk->ShowRewardedAd(kRewarded);
  sdk->ShowInterstitial(kInterstitial);
  Run(2 * kFrame);
  EXPECT_EQ(sdk->fullScreenUnit(), std::optional<std::string>(kRewarded));
  sdk->card()->Close();
  Run(2 * kFrame);
  EXPECT_EQ(failed, 1) << "the failure of the other unit arrives once the first ad closed";
  EXPECT_TRUE(sdk->IsInterstitialReady(kInterstitial)) << "the refused ad stays loaded";
}

TEST_F(DesktopAdMediationSdkTest, AnSdkGoneWhileItsCardIsUpTakesTheCardWithIt) {
  Make();
  LoadAndWait(kInterstitial, false);
  sdk->ShowInterstitial(kInterstitial);
  ASSERT_TRUE(sdk->card());
  // The reference does not keep the card alive: it tests false once the card is destroyed, which
  // is what the check after the run relies on.
  eng::Ref<eng::AdPlaceholderCard> card = sdk->card();
  sdk.reset();
  Run(7);  // past the countdown: a card left behind would close and call the gone SDK
  EXPECT_FALSE(card);
  EXPECT_FALSE(eng::Engine::Find("AdPlaceholder"));
}

TEST_F(DesktopAdMediationSdkTest, BannerStripFollowsLoadAndVisibility) {
  Make();
  sdk->CreateBanner(kBanner, eng::BannerPosition::BottomCenter);
  // Asked for before the load is done. The wish is remembered, and the strip appears once the
  // banner has loaded, with no second ShowBanner.
  sdk->ShowBanner(kBanner);
  EXPECT_FALSE(sdk->bannerView()) << "not before it loaded";
  Run(sdk->options().loadSeconds + 2 * kFrame);
  EXPECT_TRUE(sdk->bannerView());
  sdk->HideBanner(kBanner);
  // No frame runs in between: hiding takes the strip away within the call.
  EXPECT_FALSE(sdk->bannerView());
}

}  // namespace
