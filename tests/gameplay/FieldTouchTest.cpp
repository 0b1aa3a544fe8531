// Scripted touches on the real field: taps and holds where the tiles are, misses, the red marker
// and the revive offer, the rollback, a revive by video and the resume.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ConfigId.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/BlockData.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/sdk/FakeAdMediationSdk.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/HitJudgement.h"
#include "gameplay/PathDeathItem.h"
#include "gameplay/PathItem.h"
#include "gameplay/PlayingCom.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "tests/gameplay/FieldWorld.h"

namespace quor::test {
namespace {

constexpr int kSong = 11001;  // 0.7 canvas heights a second
constexpr int kTap = 1101;
constexpr int kHold = 1201;
// A note long after the ones under test, so that the song does not end meanwhile.
constexpr std::array<int, 4> kLateNote{4, 60000, 60000, kTap};

using Click = PathItem::ClickType;

class FieldTouchTest : public FieldWorld {
 protected:
  float line() const { return GameDataMgr::Instance()->touchLinePos; }
  float dl() const { return FieldMetrics::DefaultLength(); }

  // Steps until the tile's bottom is at or below y (canvas units).
  bool FallTo(PathItem* tile, float y) {
    return RunUntil([tile, y] { return tile->Y() <= y; }, 2000);
  }
  GameStage stage() const { return GameLogic::Instance()->Stage(); }
  int hp() const { return GameDataMgr::Instance()->Hp(); }
  int score() const { return GameDataMgr::Instance()->Score(); }
};

TEST_F(FieldTouchTest, ATapOnTheLineIsPerfectAndATapAboveItIsGreat) {
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}, {2, 1500, 1500, kTap}, kLateNote}));
  PathItem* first = Tile(1000);
  ASSERT_TRUE(first);
  ASSERT_TRUE(FallTo(first, line()));
  TapLane(0, line());
  Step(2);
  EXPECT_EQ(first->pressState, Click::FullPressed);
  EXPECT_EQ(results(), (std::vector<int>{1}));
  EXPECT_EQ(score(), 2);
  // A tapped tile wears its theme's tapped look: the hit sprite in the end colour.
  const BlockData* block = BlockDataManager::Instance()->GetItem(GameDataMgr::Instance()->GetChangeData()->BlockId);
  ASSERT_TRUE(block);
  EXPECT_EQ(first->itemImage->spriteName(), "PlayingSprite/" + block->ClickEffectRes);
  const eng::Color end = *eng::Color::FromHex(block->ClickEndColor);
  EXPECT_NEAR(first->itemImage->color().r, end.r, 1e-3f);
  EXPECT_NEAR(first->itemImage->color().g, end.g, 1e-3f);
  EXPECT_NEAR(first->itemImage->color().b, end.b, 1e-3f);
  EXPECT_EQ(GameDataMgr::Instance()->Combo(), 1);

  // The second tile is touched 200 units above the line while its bottom is 150 above it.
  PathItem* second = Tile(1500);
  ASSERT_TRUE(second);
  ASSERT_TRUE(FallTo(second, line() + 150));
  TapLane(1, line() + 200);
  Step(2);
  EXPECT_EQ(second->pressState, Click::FullPressed);
  EXPECT_EQ(results(), (std::vector<int>{1, 0}));
  EXPECT_EQ(score(), 3);
  EXPECT_EQ(GameDataMgr::Instance()->Combo(), 0);
  EXPECT_EQ(GameDataMgr::Instance()->largsetCombo, 1);
}

TEST_F(FieldTouchTest, TouchesOnAnotherRowOrAnEmptyLaneAboveTheFrontRowDoNothing) {
  // Two rows: touching the second row first does not count, and a touch high above the front row is ignored.
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}, {3, 1400, 1400, kTap}, kLateNote}));
  PathItem* first = Tile(1000);
  PathItem* second = Tile(1400);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(FallTo(first, line() + 300));
  TapLane(2, second->Y() + 10);  // on the second tile: not the front row
  Step(2);
  EXPECT_EQ(second->pressState, Click::Init);
  TapLane(1, first->Y() + first->Height() + 400);  // an empty lane far above the front row
  Step(2);
  EXPECT_EQ(hp(), 1);
  EXPECT_EQ(stage(), GameStage::GamePlaying);
  EXPECT_EQ(sent("show_miss"), 0);
  EXPECT_TRUE(results().empty());
}

TEST_F(FieldTouchTest, AMissedTapTileCostsALifePointAndDropsItsRow) {
  ASSERT_TRUE(StartChart(kSong, {{2, 1000, 1000, kTap}, {3, 1000, 1000, kTap}, kLateNote}));
  GameDataMgr::Instance()->SetHp(2);
  PathItem* tile = Tile(1000);
  ASSERT_TRUE(tile);
  ASSERT_EQ(GameDataMgr::Instance()->ItemQueue.size(), 1u);
  ASSERT_TRUE(RunUntil([this] { return hp() == 1; }, 2000));
  EXPECT_EQ(stage(), GameStage::GamePlaying);
  EXPECT_TRUE(GameDataMgr::Instance()->ItemQueue.empty());
  for (PathItem* t : tiles()) {
    if (t->noteData.StartTime != 1000) continue;
    EXPECT_EQ(t->pressState, Click::FullPressed);
    EXPECT_FLOAT_EQ(t->itemImage->alpha(), 0.2f);
  }
  ASSERT_EQ(sent("show_miss"), 1);
  const EventProps& props = analytics().front().second;
  EXPECT_NE(std::ranges::find(props, std::pair<std::string, std::string>{"note_time", "1000"}), props.end());
  EXPECT_NE(std::ranges::find(props, std::pair<std::string, std::string>{"note_id", "1101"}), props.end());
  Step(60);
  EXPECT_EQ(hp(), 1);  // one miss, one life point
}

TEST_F(FieldTouchTest, AHoldHeldToItsEndScoresOnceByItsHeldTime) {
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 2000, kHold}, kLateNote}));
  PathItem* hold = Tile(1000);
  ASSERT_TRUE(hold);
  ASSERT_TRUE(FallTo(hold, line()));
  const double down = eng::Time::unscaledTime();
  HoldAt(LaneAt(0, line()).x, LaneAt(0, line()).y, 2.0);
  ASSERT_TRUE(RunUntil([hold] { return hold->pressState != Click::Pressing && hold->pressState != Click::Init; }, 300));
  // Ended by the exit when the tile slid away from under the still finger, before it came up.
  EXPECT_LT(eng::Time::unscaledTime() - down, 1.9);
  EXPECT_EQ(hold->pressState, Click::FullPressed);
  ASSERT_EQ(results(), (std::vector<int>{1}));
  EXPECT_EQ(score(), 2 * HitJudgement::HoldPoints(hold->pressTime));
  EXPECT_GT(hold->pressTime, 0.9);
  EXPECT_EQ(hold->scoreText->text(), eng::Culture::Format("+{0}", score()));
  Step(150);  // the finger comes up after the tile slid away: nothing more
  EXPECT_EQ(results().size(), 1u);
}

TEST_F(FieldTouchTest, AHoldLetGoEarlyScoresItsHeldTimeOnceWithoutALabel) {
  ASSERT_TRUE(StartChart(kSong, {{4, 1000, 2500, kHold}, {1, 1000, 1000, kTap}, kLateNote}));
  PathItem* hold = Tile(1000);
  ASSERT_TRUE(hold);
  ASSERT_TRUE(FallTo(hold, line()));
  for (PathItem* t : tiles())
    if (t->IsHold()) hold = t;
  ASSERT_TRUE(hold->IsHold());
  // A short touch: down, up, then the click the release brings; the row's tap is still untouched.
  HoldAt(LaneAt(3, line()).x, LaneAt(3, line()).y, 0.3);
  Step(40);
  EXPECT_EQ(hold->pressState, Click::NofullPressed);
  ASSERT_EQ(results(), (std::vector<int>{1}));
  EXPECT_EQ(score(), 2 * 3);
  EXPECT_EQ(hold->scoreText->text(), "");
  TapLane(3, line());  // touching it again does not score it again
  Step(3);
  EXPECT_EQ(results().size(), 1u);
}

TEST_F(FieldTouchTest, AHoldPressFarAboveItsBottomCountsOnlyWithinTheEdgeLaneReach) {
  // 1.6 tile lengths above the bottom: beyond 1.5 in a middle lane, within 1.5 plus a tenth of a
  // second's fall in an edge lane.
  struct Case {
    int line;
    Click state;
  };
  for (const Case& c : {Case{2, Click::Init}, Case{1, Click::Pressing}}) {
    SCOPED_TRACE(c.line);
    TearDown();
    SetUp();
    ASSERT_TRUE(StartChart(kSong, {{c.line, 1000, 3000, kHold}, kLateNote}));
    PathItem* hold = Tile(1000);
    ASSERT_TRUE(hold);
    ASSERT_TRUE(FallTo(hold, line() - 1.6f * dl()));
    ASSERT_GT(line() - hold->Y(), 1.5f * dl() + 1);
    HoldAt(LaneAt(c.line - 1, line()).x, LaneAt(c.line - 1, line()).y, 0.5);
    Step(2);
    EXPECT_EQ(hold->pressState, c.state);
  }
}

TEST_F(FieldTouchTest, AMissJudgedByATileBehindTheFrontRowDropsTheFrontRowThenItsOwn) {
  // A long hold left untouched and a tap soon after it in another lane: the tap's middle passes the
  // bottom first and takes the hold's row with it, then its own row in the next frame.
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 3000, kHold}, {3, 1300, 1300, kTap}, kLateNote}));
  GameDataMgr::Instance()->SetHp(3);
  PathItem* hold = Tile(1000);
  PathItem* tap = Tile(1300);
  ASSERT_TRUE(hold && tap);
  ASSERT_TRUE(RunUntil([this] { return hp() < 3; }, 2000));
  EXPECT_EQ(hp(), 2);
  EXPECT_EQ(hold->pressState, Click::FullPressed);
  EXPECT_EQ(tap->pressState, Click::Init);
  EXPECT_GT(hold->Y() + hold->Height() * 0.5f, 0);  // the hold itself was not missed
  Step();
  EXPECT_EQ(hp(), 1);
  EXPECT_EQ(tap->pressState, Click::FullPressed);
  EXPECT_TRUE(GameDataMgr::Instance()->ItemQueue.empty());
  EXPECT_EQ(sent("show_miss"), 2);
  Step(120);
  EXPECT_EQ(hp(), 1);
  EXPECT_EQ(stage(), GameStage::GamePlaying);
}

TEST_F(FieldTouchTest, ATapBesideTheFrontRowBeforeTheLineBlinksAMarkerThenOffersAFreeRevive) {
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}, kLateNote}));
  PathItem* tile = Tile(1000);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(FallTo(tile, line() + 400));
  std::vector<GameStage> stages;
  GameLogic::Instance()->OnStageChange.AddListener([&stages](GameStage s) { stages.push_back(s); });
  TapLane(2, tile->Y() + 10);
  Step(2);
  EXPECT_EQ(stage(), GameStage::Reding);
  EXPECT_EQ(sent("show_miss"), 1);
  EXPECT_FALSE(AudioMgr::Instance()->IsPlaying());
  auto* marker = field()->gameObject()->GetComponentInChildren<PathDeathItem>();
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->deathType, PathDeathItem::kFatalBeforeLine);
  EXPECT_FLOAT_EQ(tile->dying, -1);

  ASSERT_TRUE(RunUntilStage(GameStage::GameRevive, 200));
  Step(2);
  EXPECT_EQ(hp(), 0);
  EXPECT_EQ(called("ReviveWnd.Open"), 1);
  ASSERT_TRUE(tile->deathItemObj->activeSelf());
  EXPECT_TRUE(tile->adFreeItem->gameObject()->activeSelf());
  EXPECT_FALSE(tile->deathAdItem->activeSelf());
  EXPECT_EQ(std::ranges::count(stages, GameStage::GameRollback), 0);

  // The first death is free; play resumes at the next touch near the tile, which also hits it.
  tile->OnAdReviveBtnClick();
  EXPECT_EQ(hp(), 1);
  EXPECT_FALSE(tile->deathItemObj->activeSelf());
  EXPECT_TRUE(tile->clickGuideEffect->activeSelf());
  EXPECT_EQ(stage(), GameStage::GameRevive);
  Step(30);
  EXPECT_EQ(stage(), GameStage::GameRevive);  // nothing moves until the touch
  TapLane(0, tile->Y() + 10);
  Step(2);
  EXPECT_EQ(stage(), GameStage::GamePlaying);
  EXPECT_TRUE(AudioMgr::Instance()->IsPlaying());
  EXPECT_EQ(tile->pressState, Click::FullPressed);
  EXPECT_FLOAT_EQ(tile->dying, 0);
}

TEST_F(FieldTouchTest, AFatalTapAfterTheLineRollsTheRowBackAndOffersARevive) {
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}, {2, 1000, 1000, kTap}, kLateNote}));
  PathItem* tile = Tile(1000);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(FallTo(tile, line() - 150));
  ASSERT_GT(tile->passTouchLineTime, 0);
  std::vector<GameStage> stages;
  GameLogic::Instance()->OnStageChange.AddListener([&stages](GameStage s) { stages.push_back(s); });
  TapLane(3, tile->Y() + 10);
  Step(2);
  EXPECT_EQ(stage(), GameStage::Reding);
  EXPECT_EQ(tile->deathType, 1);
  ASSERT_TRUE(RunUntilStage(GameStage::GameRollback, 120));
  ASSERT_TRUE(RunUntilStage(GameStage::GameRevive, 200));
  Step(2);
  EXPECT_EQ(stages, (std::vector<GameStage>{GameStage::GameRevive, GameStage::Reding, GameStage::GameRollback,
                                            GameStage::GameRevive}));
  // Both tiles of the row stand where they counted as crossing the line.
  for (PathItem* t : tiles()) {
    if (t->noteData.StartTime == 1000) {
      EXPECT_NEAR(t->Y(), line() - t->GetPassLineOffset(), 0.5f);
    }
  }
  EXPECT_EQ(hp(), 0);
  EXPECT_GT(tile->dying, 0);
  PathItem* offered = nullptr;
  for (PathItem* t : tiles())
    if (t->deathItemObj->activeSelf()) offered = t;
  EXPECT_TRUE(offered);
}

TEST_F(FieldTouchTest, ARollbackClosesAHeldHoldAndBlinksOnlyTheUntouchedTile) {
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 2500, kHold}, {3, 1000, 1000, kTap}, kLateNote}));
  PathItem* first = Tile(1000);
  ASSERT_TRUE(first);
  ASSERT_TRUE(FallTo(first, line()));
  PathItem* hold = nullptr;
  PathItem* tap = nullptr;
  for (PathItem* t : tiles()) (t->IsHold() ? hold : tap) = t;
  ASSERT_TRUE(hold && tap);
  HoldAt(LaneAt(0, line()).x, LaneAt(0, line()).y, 5.0);
  Step(2);
  ASSERT_EQ(hold->pressState, Click::Pressing);
  ASSERT_TRUE(RunUntilStage(GameStage::GameRollback, 600));
  EXPECT_EQ(hold->pressState, Click::FullPressed);
  EXPECT_FLOAT_EQ(hold->pressImageAlpha->alpha(), 0.4f);
  EXPECT_EQ(tap->pressState, Click::Init);
  StepSeconds(FieldMetrics::Config(ConfigId::RollbackDuration) + 0.1);
  EXPECT_TRUE(eng::Tweens::IsTweening(tap->itemImage.Get()));  // the blink
  EXPECT_FALSE(eng::Tweens::IsTweening(hold->itemImage.Get()));
  ASSERT_TRUE(RunUntilStage(GameStage::GameRevive, 600));
  EXPECT_EQ(hp(), 0);
  EXPECT_TRUE(tap->deathItemObj->activeSelf());
  EXPECT_FALSE(hold->deathItemObj->activeSelf());
  EXPECT_EQ(results().size(), 0u);  // the held hold was never scored: its release came after the death
}

TEST_F(FieldTouchTest, WhenTheLastNoteMakesNoTileTheRunEndsOnceTheMusicStops) {
  constexpr int kNoSuchItem = 9999;
  ASSERT_TRUE(StartChart(kSong, {{1, 1000, 1000, kTap}, {2, 2000, 2000, kNoSuchItem}}));
  PathItem* tile = Tile(1000);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(FallTo(tile, line()));
  TapLane(0, line());
  ASSERT_TRUE(RunUntil([] { return GameLogic::Instance()->createNoteIndex == -1; }, 600));
  EXPECT_EQ(stage(), GameStage::GamePlaying);
  ASSERT_TRUE(RunUntil([this] { return gameEndings() > 0; }, 60 * 200));
  EXPECT_FALSE(AudioMgr::Instance()->IsPlaying());
  EXPECT_EQ(GameDataMgr::Instance()->GameStar(), 3);
  Step(120);
  EXPECT_EQ(gameEndings(), 1);
}

// Dies at a bottom miss with one life point: the rollback, the blink, then the offer.
class FieldReviveTest : public FieldTouchTest {
 protected:
  double died_ = 0;  // when the revive offer came
  PathItem* DieAtBottom() {
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsFirstDeath, 1, 0);  // not the first death
    EXPECT_TRUE(StartChart(kSong, {{3, 1000, 1000, kTap}, kLateNote}));
    PathItem* tile = Tile(1000);
    EXPECT_TRUE(tile);
    EXPECT_TRUE(RunUntilStage(GameStage::GameRollback, 2000));
    EXPECT_FALSE(AudioMgr::Instance()->IsPlaying());
    EXPECT_TRUE(RunUntil([tile] { return tile->deathItemObj->activeSelf(); }, 600));
    died_ = eng::Time::time();
    return tile;
  }
};

TEST_F(FieldReviveTest, TheMissedTileIsRolledBackBlinksAndCarriesTheVideoRevive) {
  PathItem* tile = DieAtBottom();
  ASSERT_TRUE(tile);
  EXPECT_EQ(stage(), GameStage::GameRevive);
  EXPECT_EQ(hp(), 0);
  EXPECT_EQ(hpChanges().back(), 0);
  EXPECT_NEAR(tile->Y(), line() - tile->GetPassLineOffset(), 0.5f);
  EXPECT_GT(tile->dying, 0);
  EXPECT_TRUE(tile->deathAdItem->activeSelf());
  EXPECT_FALSE(tile->adFreeItem->gameObject()->activeSelf());
}

TEST_F(FieldReviveTest, WithoutInputTheCountdownRefusesTheReviveAfterItsFullTime) {
  PathItem* tile = DieAtBottom();
  ASSERT_TRUE(tile);
  const float full = FieldMetrics::Config(ConfigId::ReviveCountdown);
  const int before = called("PlayingWnd.Close");
  const double start = eng::Time::time();
  ASSERT_TRUE(RunUntilStage(GameStage::GameResult, 1000));
  EXPECT_NEAR(eng::Time::time() - start, full, 0.05);
  EXPECT_EQ(called("PlayingWnd.Close"), before + 1);
  EXPECT_EQ(called("ResultWnd.Open"), 1);
}

TEST_F(FieldReviveTest, AVideoClosedWithoutRewardContinuesTheCountdownAndAShowingVideoNeverRefuses) {
  PathItem* tile = DieAtBottom();
  ASSERT_TRUE(tile);
  const float full = FieldMetrics::Config(ConfigId::ReviveCountdown);
  StartAds();
  StepSeconds(1.5 - (eng::Time::time() - died_));
  fake->SetShowOutcome(rewardedUnit(), eng::FakeShowOutcome::CloseWithoutReward);
  tile->OnAdReviveBtnClick();
  EXPECT_TRUE(tile->inAd);
  EXPECT_EQ(sent("click_revive"), 1);
  EXPECT_EQ(AnalyticDataHelper::adData.event_situation, 4);
  StepSeconds(full * 2);  // the video still shows
  EXPECT_EQ(stage(), GameStage::GameRevive);
  fake->CloseAd();
  Step(2);
  EXPECT_FALSE(tile->inAd);
  EXPECT_NEAR(GameLogic::Instance()->ReviveTime(), full - 1.5f, 0.05f);
  const double resumed = eng::Time::time();
  ASSERT_TRUE(RunUntilStage(GameStage::GameResult, 1000));
  EXPECT_NEAR(eng::Time::time() - resumed, full - 1.5, 0.05);
}

TEST_F(FieldReviveTest, AClickWithoutAVideoToAskForToastsAndTheCountdownGoesOn) {
  PathItem* tile = DieAtBottom();
  ASSERT_TRUE(tile);
  tile->OnAdReviveBtnClick();
  EXPECT_EQ(toasts().size(), 1u);
  EXPECT_FALSE(tile->inAd);
  Step(10);
  EXPECT_LT(GameLogic::Instance()->ReviveTime(), FieldMetrics::Config(ConfigId::ReviveCountdown));
}

TEST_F(FieldReviveTest, AVideoReviveThenATouchOnTheTileResumesTheMusicWhereTheRowDied) {
  PathItem* tile = DieAtBottom();
  ASSERT_TRUE(tile);
  const float dying = tile->dying;
  StartAds();
  fake->SetShowOutcome(rewardedUnit(), eng::FakeShowOutcome::RewardThenClose);
  tile->OnAdReviveBtnClick();
  EXPECT_EQ(hp(), 0);  // while the video shows
  fake->CloseAd();
  Step(2);
  EXPECT_EQ(hp(), 1);
  EXPECT_EQ(sent("click_revive_success"), 1);
  EXPECT_FALSE(reviveWindowOpen);
  EXPECT_FALSE(tile->deathItemObj->activeSelf());

  // A touch more than a tile above the tile does nothing; one on it resumes play and hits it.
  TapLane(2, tile->Y() + tile->Height() + dl() + 20);
  Step(2);
  EXPECT_EQ(stage(), GameStage::GameRevive);
  TapLane(2, tile->Y() + 10);
  Step(1);
  EXPECT_EQ(stage(), GameStage::GamePlaying);
  EXPECT_TRUE(AudioMgr::Instance()->IsPlaying());
  EXPECT_NEAR(AudioMgr::Instance()->GetMusicPlayedTime(), dying, 0.05);
  Step(1);
  EXPECT_EQ(tile->pressState, Click::FullPressed);
  EXPECT_EQ(results(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace quor::test
