// Taps on empty lane area: the survivable miss and its marker, the lane edges, and a pause
// during a fatal marker's blink.
#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "gameplay/RegisterFieldComponents.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PathDeathItem.h"
#include "gameplay/PathItem.h"
#include "gameplay/PlayingCom.h"
#include "gameplay/PlayingWnd.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {

// Brings one tile close to the touch line, then taps beside it at its own height, so that only the
// horizontal position decides between a hit, a survivable miss and a fatal one. The fixture keeps
// a pointer to that tile, because a miss takes its row out of the queue while the tile itself goes
// on falling. The last test needs no field: it parses marker templates directly and checks how bad
// settings are replaced.
constexpr int kSong = 11001;
constexpr int kTap = 1101;
// Lies far behind the first note, 60000 against 1000, so the chart still has a note to come while
// the first is being tested.
constexpr std::array<int, 4> kLateNote{4, 60000, 60000, kTap};
using Click = PathItem::ClickType;

class FieldBackgroundTapTest : public FieldWorld {
 protected:
  void SetUp() override {
    FieldWorld::SetUp();
    ASSERT_TRUE(StartChart(kSong, {{2, 1000, 1000, kTap}, kLateNote}));
    // The condition also stores the tile it finds, which the next wait and the tests rely on.
    ASSERT_TRUE(RunUntil([this] { return (tile = FrontTile()) != nullptr; }, 2000));
    ASSERT_TRUE(RunUntil([this] { return tile->Y() <= GameDataMgr::Instance()->touchLinePos + 500; }, 2000));
  }
  static PathItem* FrontTile() {
    auto& queue = GameDataMgr::Instance()->ItemQueue;
    // Gives null both when no row is queued and when the front row holds no tile.
    return queue.empty() || queue.front().empty() ? nullptr : queue.front().front().Get();
  }
  PathDeathItem* marker() const { return field()->gameObject()->GetComponentInChildren<PathDeathItem>(); }
  // A touch at a canvas x, at the tile's height.
  void TapBeside(float canvasX) {
    const eng::Vector2 at = ToScreen({canvasX, tile->Y() + 10});
    TapAt(at.x, at.y);
    Step(2);
  }
  PathItem* tile = nullptr;
};

TEST_F(FieldBackgroundTapTest, ASurvivableMissDropsTheRowAndItsMarkerFollowsTheTileThenFalls) {
  // With 2 lives the miss leaves 1 and play goes on. The fatal tests keep the starting value of 1.
  GameDataMgr::Instance()->SetHp(2);
  TapBeside(FieldMetrics::LaneWidth() * 0.5f);  // lane 0; the tile is in lane 1
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 1);
  EXPECT_EQ(GameLogic::Instance()->Stage(), GameStage::GamePlaying);
  EXPECT_TRUE(GameDataMgr::Instance()->ItemQueue.empty());
  EXPECT_EQ(tile->pressState, Click::FullPressed);
  EXPECT_EQ(tile->itemImage->color(), (eng::Color{0, 0, 0, 0.2f}));
  EXPECT_EQ(sent("show_miss"), 1);
  PathDeathItem* red = marker();
  ASSERT_TRUE(red);
  EXPECT_EQ(red->deathType, PathDeathItem::kSurvivable);
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    EXPECT_FLOAT_EQ(red->rect->anchoredPosition().y, tile->Y());
  }
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(red->uiImage->alpha(), 0);
  // Once the tile has left, the marker falls on its own at the tile speed.
  ASSERT_TRUE(RunUntil([this] { return !tile->gameObject()->activeSelf(); }, 600));
  // Measured only after the tile is inactive, so the movement seen here cannot come from following
  // it.
  const float before = red->rect->anchoredPosition().y;
  Step(10);
  EXPECT_NEAR(before - red->rect->anchoredPosition().y, GameLogic::Instance()->MoveSpeed() * 10 * eng::Time::deltaTime(),
              0.5f);
}

TEST_F(FieldBackgroundTapTest, ATapWithinTheTileWidthBandButOffItsAreaReachesTheTile) {
  eng::LogCapture log;
  // The lane test takes the tile's own width (2 units short of the lane) as the lane width, so a
  // tap just left of lane 1, over empty lane 0, still belongs to the tile.
  const float laneW = tile->rect->sizeDelta().x;
  // With a lane of 270 the tile is 268 wide and the tap lands at 268.5. That is still inside lane
  // 0, which ends at 270, but 268.5 / 268 is just over 1 and so counts as lane 1.
  TapBeside(laneW * 1 + 0.5f);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "穿透点击"));
  EXPECT_EQ(tile->pressState, Click::FullPressed);
  EXPECT_EQ(results(), (std::vector<int>{0}));  // pressed well above the line
}

TEST_F(FieldBackgroundTapTest, ATapOnTheBorderBetweenTwoLanesIsAMiss) {
  GameDataMgr::Instance()->SetHp(2);
  // Exactly one tile width, the border itself. Half a unit further right, as in the test above,
  // the tap reaches the tile.
  TapBeside(tile->rect->sizeDelta().x * 1);
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 1);
  EXPECT_EQ(tile->pressState, Click::FullPressed);
  // The tile ends as FullPressed after a hit and after a miss alike, so the empty result list is
  // what tells them apart here.
  EXPECT_TRUE(results().empty());
}

TEST_F(FieldBackgroundTapTest, APauseDuringTheFatalBlinkDelaysTheReviveOfferByItsLength) {
  // The middle of the fourth lane, two lanes away from the tile.
  TapBeside(FieldMetrics::LaneWidth() * 3.5f);
  ASSERT_EQ(GameLogic::Instance()->Stage(), GameStage::Reding);
  PathDeathItem* red = marker();
  ASSERT_TRUE(red);
  const double start = eng::Time::unscaledTime();
  StepSeconds(0.5);
  // Scaled time stands still while unscaled time runs on, so the marker's lifetime must not
  // advance during the next 3 seconds.
  eng::Time::SetTimeScale(0);
  StepSeconds(3);
  EXPECT_EQ(GameLogic::Instance()->Stage(), GameStage::Reding);
  eng::Time::SetTimeScale(1);
  ASSERT_TRUE(RunUntilStage(GameStage::GameRevive, 600));
  // With a lifetime of 2 s the offer comes after 5 s: 0.5 s of blinking, 3 s of pause and the
  // remaining 1.5 s.
  EXPECT_NEAR(eng::Time::unscaledTime() - start, red->liveTime + 3, 0.05);
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 0);
  EXPECT_EQ(std::ranges::count(hpChanges(), 0), 1);
}

TEST_F(FieldBackgroundTapTest, AFatalMarkerTakenDownWithTheFieldLeavesTheStageAlone) {
  TapBeside(FieldMetrics::LaneWidth() * 3.5f);
  ASSERT_EQ(GameLogic::Instance()->Stage(), GameStage::Reding);
  ASSERT_TRUE(marker());
  PlayingWnd::Instance()->Close();
  StepSeconds(3);
  EXPECT_EQ(GameLogic::Instance()->Stage(), GameStage::Reding);
  // The life is taken when the marker runs out, not at the tap, so a marker removed early leaves
  // it unspent.
  EXPECT_EQ(GameDataMgr::Instance()->Hp(), 1);
  EXPECT_EQ(called("ReviveWnd.Open"), 0);
}

TEST(PathDeathItemSettingsTest, ANonPositiveBlinkOrLifetimeInTheTemplateIsReplacedByTheDefaultWithALogLine) {
  // This test has no fixture to do it, and the template below names its component by type.
  RegisterFieldComponents();
  struct Case {
    const char* fade;
    const char* live;
    float fadeSpeed;
    float liveTime;
    int errors;
  };
  // Each bad value is replaced and logged by itself: a zero lifetime leaves the fade speed of 0.3
  // alone, while -1 and 0 together give two log lines.
  for (const Case& c : {Case{"0.3", "2", 0.3f, 2.0f, 0}, Case{"0", "2", PathDeathItem::kDefaultFadeSpeed, 2.0f, 1},
                        Case{"0.3", "0", 0.3f, PathDeathItem::kDefaultLiveTime, 1},
                        Case{"-1", "0", PathDeathItem::kDefaultFadeSpeed, PathDeathItem::kDefaultLiveTime, 2}}) {
    SCOPED_TRACE(std::string(c.fade) + " " + c.live);
    // A new capture for each case keeps the error counts from adding up.
    eng::LogCapture log;
    const auto marker = eng::Template::Parse(std::string(R"({"name": "M", "components": [{"type": "PathDeathItem", "fadeSpeed": )") +
                                                 c.fade + R"(, "liveTime": )" + c.live + "}]}",
                                             "M");
    ASSERT_TRUE(marker);
    eng::GameObject* object = eng::Instantiate(marker);
    ASSERT_TRUE(object);
    const auto* item = object->GetComponent<PathDeathItem>();
    EXPECT_FLOAT_EQ(item->fadeSpeed, c.fadeSpeed);
    EXPECT_FLOAT_EQ(item->liveTime, c.liveTime);
    EXPECT_EQ(log.Count(eng::LogChannel::Error, "must be positive"), c.errors);
    eng::DestroyImmediate(object);
  }
}

}  // namespace
}  // namespace quor::test
