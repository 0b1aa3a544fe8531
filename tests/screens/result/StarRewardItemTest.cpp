/*
 * Tests the star bar as a cell of the real result list: star totals and earned rewards go into
 * RecordDataMgr, the result opens, and the bar is picked out of the list's active cells. From
 * there the tests follow the fill to the new total, the popup after it and the song gift behind
 * the popup. The records are shared state: the bar empties GetRewardDict and moves lastStarNum up
 * to the total, which keeps the same stars from being shown as new twice. They therefore have to
 * be set before the result opens.
 */
#include "screens/result/StarRewardItem.h"

#include <gtest/gtest.h>

#include "Debuger/DeveloperKeys.h"
#include "core/RecordDataMgr.h"
#include "engine/kernel/Input.h"
#include "screens/result/FreeGiveWnd.h"
#include "screens/result/ResultWndList.h"
#include "screens/result/RewardPopWnd.h"
#include "tests/screens/result/ResultWorld.h"

namespace quor::test {
namespace {

constexpr int kPlayed = 1001;
constexpr int kGiftSong = 1005;

// The bar as the result list gives it out in test group "star5".
class StarRewardItemTest : public ResultWorld {
 protected:
  void SetUp() override {
    ResultWorld::SetUp();
    ReadySong(kPlayed, 30, {1000}).SortId = 1;
    ReadySong(kGiftSong, 30, {1000}).SortId = 5;
    RecordDataMgr::Instance()->SetChannel("star5");
    // The threshold 20 gives reward type 2, a song, with the song's id as its value; the other
    // thresholds give type 1, 50 coins.
    for (int stars : {10, 20, 30, 40, 50, 60}) Reward(stars, stars == 20 ? 2 : 1, stars == 20 ? kGiftSong : 50);
    SetDelta(0.05f);
  }
  // The run took the total from `from` to `to` and earned these rewards.
  static void Stars(int from, int to, std::map<int, int> rewards) {
    RecordDataMgr& r = *RecordDataMgr::Instance();
    // Both totals are written in order, so the records go through the change from the old total to
    // the new one.
    r.SetGame_Star(from);
    r.SetGame_Star(to);
    r.GetRewardDict = std::move(rewards);
  }
  void PressP() {
    // Press and release get a frame each, so that a second PressP is a fresh key press and not a
    // held key.
    eng::Input::PushEvent(eng::InputEvent::KeyPress(eng::KeyCode::P));
    Step();
    eng::Input::PushEvent(eng::InputEvent::KeyRelease(eng::KeyCode::P));
    Step();
  }
  StarRewardItem* OpenBar() {
    EndRun({.songId = kPlayed, .stars = 1, .process = 0.5f});
    OpenResult();
    Step();
    auto* list = ResultWnd::Instance()->WndObject()->GetComponent<ResultWndList>();
    // Looks through the active cells alone and returns null when the bar is not among them, so
    // callers assert on the result first.
    auto cells = list->scroller->ActiveCellViews();
    for (auto* cell : cells)
      if (auto* bar = dynamic_cast<StarRewardItem*>(cell)) return bar;
    return nullptr;
  }
};

TEST_F(StarRewardItemTest, NewStarsFillTheBarThenOpenThePopupOnceAndTheSongGiftFollows) {
  Stars(15, 35, {{1, 50}, {2, kGiftSong}});
  StarRewardItem* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->rewardNum(), (StarRewardPage::Page{10, 20, 30, 40, 50}));
  // The run earned coins and a song; the song is the one shown.
  EXPECT_EQ(bar->thisReward, (StarRewardPage::Reward{StarRewardPage::RewardType::song, kGiftSong}));
  EXPECT_TRUE(RecordDataMgr::Instance()->GetRewardDict.empty());
  // The fill starts at 1/6 + 5/10/6 = 0.25 and ends near 0.583, so a value below 0.5 after one
  // frame shows that it did not jump to the end.
  EXPECT_LT(bar->fillImage->fillAmount(), 0.5);  // on its way from 15 (0.25)
  StepSeconds(0.5);
  // 35 has passed three thresholds and is halfway from 30 to 40: 3/6 + 1/12 = 0.5833.
  EXPECT_NEAR(bar->fillImage->fillAmount(), 3.0 / 6 + 5.0 / 10 / 6, 1e-4);  // to 35
  EXPECT_EQ(RecordDataMgr::Instance()->lastStarNum, 35);
  ASSERT_TRUE(RewardPopWnd::Exist());
  // Closing the popup is what opens the gift window for the song.
  RewardPopWnd::Instance()->Close();
  ASSERT_TRUE(FreeGiveWnd::Exist());
  EXPECT_EQ(FreeGiveWnd::Instance()->gift.song->SongId, kGiftSong);
  FreeGiveWnd::Instance()->Close();
  bar->Init();  // given out again: the same stars do not animate twice, no second popup
  EXPECT_FALSE(bar->showAciton);
  StepSeconds(0.5);
  EXPECT_FALSE(RewardPopWnd::Exist());
}

TEST_F(StarRewardItemTest, AnUnchangedTotalNeitherAnimatesNorOpensThePopup) {
  Stars(0, 35, {});
  // Set after Stars, so that the last shown total equals the current one and there is nothing to
  // animate.
  RecordDataMgr::Instance()->lastStarNum = 35;  // the bar showed 35 already
  StarRewardItem* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  const float fill = bar->fillImage->fillAmount();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), fill);
  EXPECT_FALSE(RewardPopWnd::Exist());
}

TEST_F(StarRewardItemTest, ThePKeyAddsStarsOnlyWhileTheDebugPanelAllowsIt) {
  Stars(0, 35, {});
  StarRewardItem* bar = OpenBar();
  ASSERT_NE(bar, nullptr);
  // The flag is static, so it is set explicitly before each press and switched off again
  // afterwards.
  DeveloperKeys::panelFlag = false;
  PressP();
  EXPECT_EQ(RecordDataMgr::Instance()->Game_Star(), 35);
  DeveloperKeys::panelFlag = true;
  PressP();
  DeveloperKeys::panelFlag = false;
  // One press adds three stars, but a build that does not allow the keys stays at 35 even with the
  // panel flag on.
  EXPECT_EQ(RecordDataMgr::Instance()->Game_Star(), DeveloperKeys::kBuildAllows ? 38 : 35);
}

// Derives from ResultWorld directly, because StarRewardItemTest's SetUp would fill the reward
// table.
class StarRewardEmptyTableTest : public ResultWorld {};

TEST_F(StarRewardEmptyTableTest, AnEmptyRewardTableHidesTheBar) {
  ReadySong(kPlayed, 30, {1000});
  RecordDataMgr::Instance()->SetChannel("star5");
  RecordDataMgr::Instance()->SetGame_Star(12);
  EndRun({.songId = kPlayed, .stars = 1, .process = 0.5f});
  OpenResult();
  Step(2);
  auto* list = ResultWnd::Instance()->WndObject()->GetComponent<ResultWndList>();
  StarRewardItem* bar = nullptr;
  for (auto* cell : list->scroller->ActiveCellViews())
    if (auto* b = dynamic_cast<StarRewardItem*>(cell)) bar = b;
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->HasPage());
  // The list still holds the cell itself; hiding the bar means that its direct children are
  // inactive.
  for (size_t i = 0; i < bar->gameObject()->childCount(); ++i) EXPECT_FALSE(bar->gameObject()->GetChild(i)->activeSelf());
}

}  // namespace
}  // namespace quor::test
