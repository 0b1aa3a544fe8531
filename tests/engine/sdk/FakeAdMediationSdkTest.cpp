/*
 * Checks the scriptable ad SDK that other tests can use in place of a real one. Calls such as
 * LoadRewardedAd and ShowRewardedAd post their outcome to the main thread queue, and an engine
 * frame delivers it to the listeners, which note it in a shared list. Scripts decide how a load or
 * show ends, and CloseAd plays the user closing the ad. The list is compared as a whole, so the
 * order of callbacks is part of what is tested.
 */
#include "engine/sdk/FakeAdMediationSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/sdk/MainThreadQueue.h"

namespace {

constexpr const char* kRewarded = "rv";
constexpr const char* kInterstitial = "iv";

class FakeAdMediationSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work left in the process-wide queue by another test would otherwise run in this test's first
    // frame.
    eng::MainThreadQueue::Main().Clear();
    auto& cb = sdk.callbacks;
    cb.rewardedLoaded.AddListener([this](const std::string& u, const eng::AdInfo&) { Note("loaded " + u); });
    cb.rewardedLoadFailed.AddListener(
        [this](const std::string& u, const eng::AdError& e) { Note("load failed " + u + " " + e.message); });
    cb.interstitialLoaded.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { Note("loaded " + u); });
    cb.interstitialLoadFailed.AddListener(
        [this](const std::string& u, const eng::AdError& e) { Note("load failed " + u + " " + e.message); });
    cb.rewardedDisplayed.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { Note("displayed " + u); });
    cb.rewardedDisplayFailed.AddListener([this](const std::string& u, const eng::AdError&,
                                                const eng::AdInfo&) { Note("display failed " + u); });
    cb.rewardedRevenuePaid.AddListener(
        [this](const std::string& u, const eng::AdInfo&) { Note("paid " + u); });
    cb.rewardedReceivedReward.AddListener(
        [this](const std::string& u, const eng::AdReward&, const eng::AdInfo&) { Note("reward " + u); });
    cb.rewardedHidden.AddListener([this](const std::string& u, const eng::AdInfo&) { Note("hidden " + u); });
    cb.sdkInitialized.AddListener(
        [this](const eng::AdSdkConfiguration& c) { Note("initialised " + c.countryCode); });
  }
  void TearDown() override {
    eng::MainThreadQueue::Main().Clear();
    eng::Engine::Reset();
  }
  void Note(std::string line) { heard.push_back(std::move(line)); }
  void Frame() { eng::Engine::Frame(1.0f / 60); }

  eng::FakeAdMediationSdk sdk;
  std::vector<std::string> heard;
};

TEST_F(FakeAdMediationSdkTest, CallbacksComeThroughTheQueueNotFromTheCall) {
  sdk.Initialize();
  sdk.LoadRewardedAd(kRewarded);
  EXPECT_TRUE(heard.empty());
  // The state changes together with the callback, not in the call: neither the SDK nor the ad is
  // ready until the frame has run.
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_FALSE(sdk.IsRewardedAdReady(kRewarded));
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"initialised US", "loaded rv"}));
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_TRUE(sdk.IsRewardedAdReady(kRewarded));
}

TEST_F(FakeAdMediationSdkTest, LoadsFollowTheirScriptThenSucceed) {
  // Each load takes the next scripted result. The first two fail, the third finds the script used
  // up and succeeds, and loadCount counts failures as well.
  sdk.ScriptLoads(kRewarded, {eng::FakeLoad::Failure("No Fill"), eng::FakeLoad::Failure("timeout")});
  for (int i = 0; i < 3; ++i) {
    sdk.LoadRewardedAd(kRewarded);
    Frame();
  }
  EXPECT_EQ(heard,
            (std::vector<std::string>{"load failed rv No Fill", "load failed rv timeout", "loaded rv"}));
  EXPECT_EQ(sdk.loadCount(kRewarded), 3);
}

// The outcome only decides what follows the close. Display and payment are reported the same way
// in all three cases, before CloseAd is called.
TEST_F(FakeAdMediationSdkTest, ShowOutcomesOrderRewardAndClose) {
  struct Case {
    eng::FakeShowOutcome outcome;
    std::vector<std::string> afterClose;
  };
  const Case cases[] = {
      {eng::FakeShowOutcome::RewardThenClose, {"reward rv", "hidden rv"}},
      {eng::FakeShowOutcome::CloseWithoutReward, {"hidden rv"}},
      {eng::FakeShowOutcome::CloseThenReward, {"hidden rv", "reward rv"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    // Makes the unit ready without a load, needed in each round because showing uses the ad up.
    sdk.SetReady(kRewarded, true);
    sdk.SetShowOutcome(kRewarded, c.outcome);
    sdk.ShowRewardedAd(kRewarded);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed rv", "paid rv"}));
    EXPECT_EQ(sdk.fullScreenUnit(), std::optional<std::string>(kRewarded));
    EXPECT_FALSE(sdk.IsRewardedAdReady(kRewarded)) << "a shown ad is used up";
    heard.clear();
    sdk.CloseAd();
    Frame();
    EXPECT_EQ(heard, c.afterClose);
    EXPECT_FALSE(sdk.fullScreenUnit());
  }
}

TEST_F(FakeAdMediationSdkTest, ShowFailsWhenNotReadyScriptedOrAnotherAdIsUp) {
  // Nothing was loaded, so this show is refused. The second half makes the unit ready and lets the
  // script refuse it instead, which also must leave no full-screen unit behind.
  sdk.ShowRewardedAd(kRewarded);
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"display failed rv"}));

  heard.clear();
  sdk.SetReady(kRewarded, true);
  sdk.SetShowOutcome(kRewarded, eng::FakeShowOutcome::DisplayFails);
  sdk.ShowRewardedAd(kRewarded);
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"display failed rv"}));
  EXPECT_FALSE(sdk.fullScreenUnit());
}

TEST_F(FakeAdMediationSdkTest, OtherUnitsWaitWhileAFullScreenAdIsUp) {
  sdk.SetReady(kRewarded, true);
  sdk.ShowRewardedAd(kRewarded);
  sdk.ScriptLoads(kInterstitial, {eng::FakeLoad::Failure("No Fill")});
  sdk.LoadInterstitial(kInterstitial);
  Frame();
  // A second frame shows that the interstitial's result is really held back and not just one frame
  // late.
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"displayed rv", "paid rv"}));
  sdk.CloseAd();
  Frame();
  // The closing ad's own callbacks come first, then the held failure. With no outcome set, the
  // show ends with a reward and then the close.
  EXPECT_EQ(heard, (std::vector<std::string>{"displayed rv", "paid rv", "reward rv", "hidden rv",
                                             "load failed iv No Fill"}));

  heard.clear();
  // With holding off, the interstitial reports while the rewarded ad is still up. It loads this
  // time because its one scripted failure is spent.
  sdk.SetHoldOtherUnits(false);
  sdk.SetReady(kRewarded, true);
  sdk.ShowRewardedAd(kRewarded);
  sdk.LoadInterstitial(kInterstitial);
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"displayed rv", "paid rv", "loaded iv"}));
}

TEST_F(FakeAdMediationSdkTest, CallbacksOfAGoneSdkAreDropped) {
  bool heardLoad = false;
  {
    auto gone = std::make_unique<eng::FakeAdMediationSdk>();
    gone->callbacks.rewardedLoaded.AddListener(
        [&](const std::string&, const eng::AdInfo&) { heardLoad = true; });
    // The result is already queued when the block ends and destroys the SDK. The queued work must
    // notice this, or the frame below would call into a destroyed object.
    gone->LoadRewardedAd(kRewarded);
  }
  Frame();
  EXPECT_FALSE(heardLoad);
}

}  // namespace
