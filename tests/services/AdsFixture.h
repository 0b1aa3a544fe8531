#pragma once
// The ad front and its network on one object, over the scripted ad-mediation and app-open SDKs,
// with the analytics doubles of SdkFixture recording the events (sending open). The game's clock
// and the mixer's pause are put back after each test.
#include <vector>

#include "engine/sdk/FakeAdMediationSdk.h"
#include "engine/sdk/FakeAppOpenAdSdk.h"
#include "services/AdMax.h"
#include "services/AdsManager.h"
#include "services/IAdRewarded.h"
#include "tests/services/SdkFixture.h"

class UIRoot;

namespace quor::test {

// Remembers every answer it was given.
struct RecordingReceiver : IAdRewarded {
  std::vector<bool> answers;
  void OnAdRewarded(bool rewarded) override { answers.push_back(rewarded); }
};

class AdsFixture : public SdkFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The ads object made and started: the SDK initialised and, after the start-up delay, one
  // rewarded video and one interstitial loaded.
  void StartAds();
  // The shipped UI root (toast, waiting overlay), with the translation table readable.
  UIRoot* MakeUiRoot();

  // Names of the tracked events, in order.
  std::vector<std::string> TrackedNames() const { return eng::NamesOfKind(*log, "track"); }
  // Today's value of a per-day record.
  static int Today(std::string_view key);
  static void SetToday(std::string_view key, int value);

  // Units of the default settings.
  const std::string& rewardedUnit() const;
  const std::string& interstitialUnit() const;
  const std::string& bannerUnit() const;

  eng::FakeAdMediationSdk* fake = nullptr;
  eng::FakeAppOpenAdSdk* appOpen = nullptr;
  AdsManager* ads = nullptr;
  AdMax* adMax = nullptr;
};

}  // namespace quor::test
