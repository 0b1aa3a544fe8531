// The gold bonus stage after a first three-star clear: coins touched and missed, and its end.
#include <gtest/gtest.h>

#include "core/ConfigId.h"
#include "core/tables/GlobalDataManager.h"
#include "engine/kernel/Log.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/GoldPathItem.h"
#include "gameplay/PlayingCom.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {

// Reaches the bonus stage by letting auto-play clear a chart of one note, then switches auto-play
// off so that the tests decide which coins are touched. A listener records every gold total
// reported from then on. The tests follow the stage to the result window, with some coins touched
// and with none. A separate fixture covers a bad tile count, which has to be set before the chart
// starts.
constexpr int kSong = 11001;
constexpr int kTap = 1101;

class FieldGoldTest : public FieldWorld {
 protected:
  void SetUp() override {
    FieldWorld::SetUp();
    AutoMove::useAutoMove = true;
    ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}}));
    ASSERT_TRUE(RunUntilStage(GameStage::GoldDown, 1200));
    Step();
    AutoMove::useAutoMove = false;
    goldChanges_ = GameDataMgr::Instance()->OnGoldChanged.AddListener([this](int g) { golds.push_back(g); });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it is removed before the world is taken
    // down.
    GameDataMgr::Instance()->OnGoldChanged.RemoveListener(goldChanges_);
    FieldWorld::TearDown();
  }
  std::vector<GoldPathItem*> coins() const {
    return field()->gameObject()->GetComponentsInChildren<GoldPathItem>(false);
  }
  // The first falling coin whose middle is on screen.
  GoldPathItem* VisibleCoin() const {
    // Ended coins are skipped, so a call after a touch finds another coin. On a canvas 1920 high,
    // a coin 400 high qualifies once its y is below 1470.
    for (GoldPathItem* coin : coins())
      if (!coin->isEnd && coin->rect->anchoredPosition().y + coin->rect->sizeDelta().y < FieldMetrics::CanvasHeight() - 50)
        return coin;
    return nullptr;
  }
  void Touch(GoldPathItem* coin) {
    // Corners 0 and 2 lie opposite each other, so their average is the middle of the coin.
    const float lane = (coin->rect->GetWorldCorners()[0].x + coin->rect->GetWorldCorners()[2].x) * 0.5f;
    const float y = (coin->rect->GetWorldCorners()[0].y + coin->rect->GetWorldCorners()[2].y) * 0.5f;
    TapAt(lane, y);
    Step(2);
  }
  std::vector<int> golds;
  int goldChanges_ = 0;
};

TEST_F(FieldGoldTest, TheRowsHoldEveryCoinOfTheStageAndFallOnlyInIt) {
  const int total = static_cast<int>(FieldMetrics::Config(ConfigId::GoldTileCount));
  EXPECT_EQ(static_cast<int>(coins().size()), total);
  EXPECT_EQ(GameDataMgr::Instance()->GoldNum(), 0);
  int last = 0;
  // Adds 1 for each coin flagged as belonging to the last row. The field has four lanes, hence the
  // range of 1 to 4.
  for (GoldPathItem* coin : coins()) last += coin->isLastNote;
  EXPECT_GE(last, 1);
  EXPECT_LE(last, 4);
  EXPECT_TRUE(AudioMgr::Instance()->feverPlayer().isPlaying());
}

TEST_F(FieldGoldTest, ATouchedCoinCountsOnceAtTheTouchAndTheStageEndsWhenTheLastRowLeaves) {
  GoldPathItem* first = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (first = VisibleCoin()) != nullptr; }, 600));
  Touch(first);
  EXPECT_TRUE(first->isEnd);
  // The event carries the new total and not the amount added, so a second coin is reported as 2.
  EXPECT_EQ(golds, (std::vector<int>{1}));
  Touch(first);  // the same coin again
  EXPECT_EQ(golds, (std::vector<int>{1}));
  GoldPathItem* second = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (second = VisibleCoin()) != nullptr; }, 600));
  Touch(second);
  EXPECT_EQ(golds, (std::vector<int>{1, 2}));
  // The count may already be above zero here, so only the one further close at the end of the
  // stage is checked.
  const int before = called("PlayingWnd.Close");
  ASSERT_TRUE(RunUntilStage(GameStage::GameResult, 2000));
  Step(30);
  EXPECT_EQ(GameDataMgr::Instance()->GoldNum(), 2);
  EXPECT_EQ(called("ResultWnd.Open"), 1);
  EXPECT_EQ(called("PlayingWnd.Close"), before + 1);
  EXPECT_EQ(called("PlayGameWnd.Close"), 1);
}

TEST_F(FieldGoldTest, UntouchedCoinsPayNothingAndStillEndTheStage) {
  ASSERT_TRUE(RunUntilStage(GameStage::GameResult, 2000));
  Step(30);
  EXPECT_EQ(GameDataMgr::Instance()->GoldNum(), 0);
  // The list stays empty, so the end of the stage does not report a total of 0 either.
  EXPECT_TRUE(golds.empty());
  EXPECT_EQ(called("ResultWnd.Open"), 1);
}

// Starts from the plain field because FieldGoldTest already loads its chart in SetUp, too early
// for a test to change the setting.
class FieldGoldSettingTest : public FieldWorld {};

TEST_F(FieldGoldSettingTest, AGoldTileCountBelowOneIsRefusedSoThatTheBonusStageStillEnds) {
  GlobalDataManager::Instance()->SetConfingValue(ConfigId::GoldTileCount, -1);  // an override of 0 would only clear the override
  eng::LogCapture log;
  AutoMove::useAutoMove = true;
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}}));
  // The refusal is logged while the chart starts, well before the bonus stage is reached.
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "GoldTiles"));
  ASSERT_TRUE(RunUntilStage(GameStage::GoldDown, 1200));
  Step();
  // Coins must exist despite the setting, since it is the last row leaving that ends the stage.
  EXPECT_GT(field()->gameObject()->GetComponentsInChildren<GoldPathItem>(false).size(), 0u);
  ASSERT_TRUE(RunUntilStage(GameStage::GameResult, 2000));
  EXPECT_EQ(called("ResultWnd.Open"), 1);
}

}  // namespace
}  // namespace quor::test
