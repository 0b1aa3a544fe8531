/*
 * Puts scripted ad SDKs, default settings and harmless hooks in place before a test, and resets
 * the static state afterwards, because it would otherwise leak into the next test. StartAds builds
 * the manager on its network and steps it until both video kinds are loaded.
 */
#include "tests/services/AdsFixture.h"

#include "core/RecordDataMgr.h"
#include "core/tables/ConfigState.h"
#include "engine/audio/Mixer.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Template.h"
#include "engine/kernel/Time.h"
#include "engine/sdk/MainThreadQueue.h"
#include "services/AdSettings.h"
#include "services/AnalyticDataHelper.h"
#include "services/OpenAdManager.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/RegisterUiFrameworkComponents.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"

namespace quor::test {

// The queue is emptied first so that no callback of an earlier test reaches the new fakes. Use
// takes the ownership, so the raw pointers are taken before the moves and hold until the SDKs are
// replaced.
void AdsFixture::SetUp() {
  SdkFixture::SetUp();
  eng::MainThreadQueue::Main().Clear();
  AdSettings::Use(AdSettings{});
  auto f = std::make_unique<eng::FakeAdMediationSdk>();
  fake = f.get();
  eng::AdMediationSdk::Use(std::move(f));
  auto a = std::make_unique<eng::FakeAppOpenAdSdk>();
  appOpen = a.get();
  eng::AppOpenAdSdk::Use(std::move(a));
  sdk->isInit = true;
  AnalyticDataHelper::adData = AdAnalticData();
  // The revenue tables stay as shipped: no refresh from the content server.
  AdMax::startRevenueReporting = [] {};
}

void AdsFixture::TearDown() {
  SdkFixture::TearDown();
  // Emptied after the base has torn down, which also removes callbacks posted during that step.
  // Fresh fakes then replace the scripted ones, so fake and appOpen must not be used from here on.
  eng::MainThreadQueue::Main().Clear();
  eng::AdMediationSdk::Use(std::make_unique<eng::FakeAdMediationSdk>());
  eng::AppOpenAdSdk::Use(std::make_unique<eng::FakeAppOpenAdSdk>());
  AdSettings::Use(std::nullopt);
  AdsManager::pausePageOn = nullptr;
  AdMax::startRevenueReporting = nullptr;
  AdMax::paidEventHandler = nullptr;
  OpenAdManager::runStageBlocksOpenAd = nullptr;
  OpenAdManager::networkReachable = nullptr;
  AnalyticDataHelper::adData = AdAnalticData();
  eng::Time::SetTimeScale(1);
  eng::Mixer::Main().SetPause(false);
  LanguageManager::ResetForTest();
  ConfigState::isConfigFinish = false;
}

void AdsFixture::StartAds() {
  eng::GameObject* object = eng::GameObject::Create("AdsManager");
  adMax = object->AddComponent<AdMax>();
  ads = object->AddComponent<AdsManager>();
  // Has to be set before the first step, because the manager's Start looks for its network then.
  ads->mainAdn = adMax;
  Step(2);  // Start, then the SDK's initialisation arrives
  ASSERT_TRUE(adMax->initialized);
  StepSeconds(AdsManager::kStartPrepareDelay + 0.1);
  ASSERT_TRUE(fake->IsRewardedAdReady(rewardedUnit()));
  ASSERT_TRUE(fake->IsInterstitialReady(interstitialUnit()));
  // Drops the start-up events, so a test sees those it caused itself.
  log->clear();
}

UIRoot* AdsFixture::MakeUiRoot() {
  RegisterUiFrameworkComponents();
  // The flag is raised before the language manager is reset, so that its next load finds the
  // tables readable.
  ConfigState::isConfigFinish = true;
  LanguageManager::ResetForTest();
  eng::GameObject* object = eng::Instantiate(UIPrefabLoader::Load(ResType::uiWnd, "UIRoot"));
  return object ? object->GetComponent<UIRoot>() : nullptr;
}

int AdsFixture::Today(std::string_view key) {
  // Counts belong to the game's current date and read 0 on a day without a record, so moving the
  // test clock changes the answer.
  return RecordDataMgr::Instance()->GetRecordDataForDayInt(key, 0);
}

void AdsFixture::SetToday(std::string_view key, int value) {
  RecordDataMgr::Instance()->SetRecordDataForDayInt(key, value);
}

const std::string& AdsFixture::rewardedUnit() const {
  // Refers into the current settings; after AdSettings::Use it has to be fetched again.
  return AdSettings::Current().rewardedUnit;
}
const std::string& AdsFixture::interstitialUnit() const {
  return AdSettings::Current().interstitialUnit;
}
const std::string& AdsFixture::bannerUnit() const {
  return AdSettings::Current().bannerUnit;
}

}  // namespace quor::test
