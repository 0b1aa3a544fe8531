/*
 * Puts a service test into a known state and takes it apart again. SetUp starts the harness, drops
 * stores and singletons left by earlier tests, installs the three recording services and only then
 * asks for SdkMgr. TearDown ends the harness before it removes the services and the remaining
 * global state.
 */
#include "tests/services/SdkFixture.h"

#include "core/RecordDataMgr.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ITableTextSource.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/WallClock.h"
#include "engine/store/Prefs.h"

namespace quor::test {

void SdkFixture::SetUp() {
  GameHarness::SetUp();
  eng::Prefs::Use(nullptr);
  RecordDataMgr::DestroyInstanceForTest();
  ITableTextSource::Use(nullptr);
  ConfigState::isConfigFinish = true;
  SongDataManager::DestroyInstanceForTest();

  auto t = std::make_unique<eng::RecordingTracking>(log);
  auto a = std::make_unique<eng::RecordingAppAnalytics>(log);
  auto r = std::make_unique<eng::RecordingAttribution>(log);
  // Borrowed pointers, taken before the moves below hand the doubles to their services. They must
  // not be used after TearDown.
  tracking = t.get();
  appAnalytics = a.get();
  attribution = r.get();
  eng::TrackingService::Use(std::move(t));
  eng::AppAnalyticsService::Use(std::move(a));
  eng::AttributionService::Use(std::move(r));
  sdk = SdkMgr::Instance();
}

void SdkFixture::TearDown() {
  GameHarness::TearDown();
  eng::TrackingService::Use(nullptr);
  eng::AppAnalyticsService::Use(nullptr);
  eng::AttributionService::Use(nullptr);
  // Tests put lambdas here that refer to their local variables, so the hook must not outlive the
  // test.
  FirebaseSDK::InitInstanceIdForSdk = nullptr;
  SongDataManager::DestroyInstanceForTest();
  ConfigState::isConfigFinish = false;
  RecordDataMgr::DestroyInstanceForTest();
  eng::Prefs::Use(nullptr);
  eng::WallClock::ResetToSystem();
}

void SdkFixture::MakeAppAnalyticsReady(bool ready) {
  auto* firebase = eng::GameObject::Create("FirebaseSDK")->AddComponent<FirebaseSDK>();
  firebase->firebaseStatus = ready ? FirebaseStatus::READY : FirebaseStatus::INIT;
}

}  // namespace quor::test
