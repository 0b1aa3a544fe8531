#pragma once
// A game world with the three outside services replaced by recording doubles that share one log,
// a fresh memory store and records, the shipped tables, and a fresh SdkMgr.
#include <memory>

#include "engine/sdk/RecordingSdk.h"
#include "services/FirebaseSDK.h"
#include "services/SdkMgr.h"
#include "tests/harness/GameHarness.h"

namespace quor::test {

class SdkFixture : public GameHarness {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A FirebaseSDK in the scene, READY (or not), without running its start-up.
  void MakeAppAnalyticsReady(bool ready = true);

  // Calls of one kind from the shared log.
  std::vector<eng::SdkCall> Calls(std::string_view kind) const { return eng::CallsOfKind(*log, kind); }

  eng::SdkCallLog log = eng::NewSdkCallLog();
  eng::RecordingTracking* tracking = nullptr;
  eng::RecordingAppAnalytics* appAnalytics = nullptr;
  eng::RecordingAttribution* attribution = nullptr;
  SdkMgr* sdk = nullptr;
};

}  // namespace quor::test
