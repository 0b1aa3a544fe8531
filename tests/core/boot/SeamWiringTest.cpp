/*
 * Connects the seams between game parts and checks two of them through their public ends: the
 * run's ad hooks and the app-open ad's check. Connect is called before the ad front or the run
 * exists, so the wiring has to look for them when it is asked. The tests therefore ask once with
 * nothing there, then create the objects and ask again.
 */
#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/boot/SeamWiring.h"
#include "engine/kernel/GameObject.h"
#include "gameplay/GameLogic.h"
#include "gameplay/RunHooks.h"
#include "services/AdNetwork.h"
#include "services/AdsManager.h"
#include "services/OpenAdManager.h"
#include "tests/core/boot/BootFixture.h"

namespace quor::test {
namespace {

using SeamWiringTest = BootTest;

// A network with an interstitial ready or not, counting the interstitials it was asked to show.
class InterstitialNetwork : public AdNetwork {
  ENG_COMPONENT(InterstitialNetwork)
 public:
  bool interstitialReady = false;
  // Counts requests whether or not an interstitial is ready, so it shows that the call arrived and
  // not that an ad could play.
  int interstitialsShown = 0;
  void Init() override {}
  void cacheAdVideo() override {}
  void showAdVideo() override {}
  void showAdVideo(const std::string&) override {}
  bool isAdVideoAvailable() override { return false; }
  bool isInterstitialVideoAvailable() override { return interstitialReady; }
  void cacheInterstitialVideo() override {}
  void showInterstitialVideo() override { ++interstitialsShown; }
  void showBanner() override {}
  void hideBanner() override {}
  void showDebugView() override {}
};

TEST_F(SeamWiringTest, TheRevivePlacementAsksTheAdFrontsNetwork) {
  SeamWiring::Connect();
  // The same reference is used before and after the ad front is made, which proves the hooks find
  // it at call time.
  const RunAdsHooks& hooks = RunHooks::Current().ads;
  EXPECT_FALSE(RunHooks::Ask(hooks.interstitialReady)) << "no ad front yet";
  RunHooks::Call(hooks.showReviveInterstitial);  // nothing to ask, nothing breaks

  eng::GameObject* object = eng::GameObject::Create("Ads");
  auto* network = object->AddComponent<InterstitialNetwork>();
  AdsManager* ads = object->AddComponent<AdsManager>();
  ads->adn = eng::Ref<AdNetwork>(network);
  // An ad front alone is not enough: the answer follows its network's readiness.
  EXPECT_FALSE(RunHooks::Ask(hooks.interstitialReady));
  network->interstitialReady = true;
  EXPECT_TRUE(RunHooks::Ask(hooks.interstitialReady));
  RunHooks::Call(hooks.showReviveInterstitial);
  EXPECT_EQ(network->interstitialsShown, 1);
  EXPECT_EQ(ads->interstitialType, AdType::Revive);
}

TEST_F(SeamWiringTest, TheAppOpenAdWaitsWhileTilesFallOrTheGoldStageRuns) {
  SeamWiring::Connect();
  // Set before the checks and left alone, so the stage is the one thing that changes between them.
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsPlayFirstGame, 1, 0);
  EXPECT_TRUE(OpenAdManager::CanShowOpenAd()) << "no run at all";
  GameLogic* logic = eng::GameObject::Create()->AddComponent<GameLogic>();
  const struct {
    GameStage stage;
    bool shows;
  } cases[] = {{GameStage::WaitPlaying, true}, {GameStage::GamePlaying, false}, {GameStage::GoldDown, false}};
  for (const auto& c : cases) {
    logic->RestoreStage(c.stage);
    EXPECT_EQ(OpenAdManager::CanShowOpenAd(), c.shows) << static_cast<int>(c.stage);
  }
}

}  // namespace
}  // namespace quor::test
