#include <gtest/gtest.h>

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/boot/SeamWiring.h"
#include "engine/kernel/GameObject.h"
#include "gameplay/GameLogic.h"
#include "services/OpenAdManager.h"
#include "tests/core/boot/BootFixture.h"

namespace quor::test {
namespace {

using SeamWiringTest = BootTest;

TEST_F(SeamWiringTest, TheAppOpenAdWaitsWhileTilesFallOrTheGoldStageRuns) {
  SeamWiring::Connect();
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
