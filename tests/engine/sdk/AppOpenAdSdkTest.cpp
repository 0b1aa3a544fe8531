/*
 * Checks the app-open ad interface through its scripted fake and its desktop version. Loads and
 * shows are started by a call, and their results arrive through callbacks and events while engine
 * frames run, so the tests step time with Run between an action and its check.
 */
#include "engine/sdk/AppOpenAdSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/sdk/DesktopAppOpenAdSdk.h"
#include "engine/sdk/FakeAppOpenAdSdk.h"
#include "engine/sdk/MainThreadQueue.h"

namespace {

constexpr float kFrame = 0.1f;

class AppOpenAdSdkTest : public ::testing::Test {
 protected:
  // Main() is one queue shared by the tests. Clearing it before and after keeps leftover work from
  // reaching the next test.
  void SetUp() override { eng::MainThreadQueue::Main().Clear(); }
  void TearDown() override {
    eng::MainThreadQueue::Main().Clear();
    eng::Engine::Reset();
  }
  static void Run(float seconds) {
    // Repeated adding of 0.1 drifts slightly, and the small margin keeps that from causing an
    // extra frame. Run(0.1f) gives exactly one.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) eng::Engine::Frame(kFrame);
  }
};

TEST_F(AppOpenAdSdkTest, FocusAndPauseReportsFoldIntoOneChangeEachWay) {
  eng::FakeAppOpenAdSdk sdk;
  std::vector<eng::AppState> states;
  sdk.appStateChanged.AddListener([&](eng::AppState s) { states.push_back(s); });
  sdk.ReportFocus(false);
  sdk.ReportPause(true);
  sdk.ReportPause(false);
  sdk.ReportFocus(true);
  sdk.ReportFocus(true);
  // Five reports make two changes: a report that agrees with the current state is not passed on.
  EXPECT_EQ(states, (std::vector<eng::AppState>{eng::AppState::Background, eng::AppState::Foreground}));
  EXPECT_EQ(sdk.appState(), eng::AppState::Foreground);
}

TEST_F(AppOpenAdSdkTest, FakeAdReportsItsStepsAndClosesWhenDismissed) {
  eng::FakeAppOpenAdSdk sdk;
  // The script holds a single failure, so the first load uses it up and the second succeeds.
  sdk.ScriptLoads({eng::FakeLoad::Failure("No Fill")});
  std::vector<std::string> heard;
  std::shared_ptr<eng::AppOpenAd> ad;
  auto done = [&](std::shared_ptr<eng::AppOpenAd> a, std::optional<eng::AdError> e) {
    heard.push_back(e ? "error " + e->message : "ad");
    if (a) ad = a;
  };
  sdk.Load("u1", eng::ScreenOrientation::Portrait, done);
  sdk.Load("u2", eng::ScreenOrientation::Portrait, done);
  // Both loads are still waiting; neither callback runs before the next frame.
  EXPECT_EQ(sdk.pendingLoads(), 2);
  Run(kFrame);
  EXPECT_EQ(heard, (std::vector<std::string>{"error No Fill", "ad"}));
  EXPECT_EQ(sdk.loadedUnits(), (std::vector<std::string>{"u1", "u2"}));
  ASSERT_TRUE(ad);
  heard.clear();
  // Listeners are attached before Show so that no step is missed.
  ad->opened.AddListener([&] { heard.push_back("opened"); });
  ad->impression.AddListener([&] { heard.push_back("impression"); });
  ad->paid.AddListener([&](const eng::AdValue& v) { heard.push_back("paid " + v.currencyCode); });
  ad->closed.AddListener([&] { heard.push_back("closed"); });
  ad->Show();
  Run(kFrame);
  sdk.lastAd()->Dismiss();
  Run(kFrame);
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid USD", "closed"}));
}

TEST_F(AppOpenAdSdkTest, DesktopAdLoadsAfterItsDelayAndDismissesItself) {
  eng::DesktopAppOpenOptions options;
  eng::DesktopAppOpenAdSdk sdk(options);
  std::shared_ptr<eng::AppOpenAd> ad;
  sdk.Load("u1", eng::ScreenOrientation::Portrait,
           [&](std::shared_ptr<eng::AppOpenAd> a, std::optional<eng::AdError>) { ad = a; });
  // This stops two frames short of the delay, and the next run ends one frame past it.
  Run(options.loadSeconds - 2 * kFrame);
  EXPECT_FALSE(ad);
  Run(3 * kFrame);
  ASSERT_TRUE(ad);
  std::vector<std::string> heard;
  ad->opened.AddListener([&] { heard.push_back("opened"); });
  ad->closed.AddListener([&] { heard.push_back("closed"); });
  ad->Show();
  Run(options.showSeconds - 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"opened"}));
  EXPECT_TRUE(eng::Engine::Find("AdPlaceholder"));
  // Together with the run above this reaches half a second past showSeconds, so the ad closes
  // without a Dismiss call.
  Run(1.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_FALSE(eng::Engine::Find("AdPlaceholder"));
}

TEST_F(AppOpenAdSdkTest, DesktopWithAdsOffHasNoFill) {
  eng::DesktopAppOpenOptions options;
  options.enabled = false;
  eng::DesktopAppOpenAdSdk sdk(options);
  std::optional<eng::AdError> error;
  bool gotAd = false;
  sdk.Load("u1", eng::ScreenOrientation::Portrait,
           [&](std::shared_ptr<eng::AppOpenAd> a, std::optional<eng::AdError> e) {
             gotAd = a != nullptr;
             error = e;
           });
  // The refusal is checked after the usual load delay has passed, with two frames to spare.
  Run(options.loadSeconds + 2 * kFrame);
  EXPECT_FALSE(gotAd);
  // Asserted first because reading the message needs an error to be present.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "No Fill");
}

}  // namespace
