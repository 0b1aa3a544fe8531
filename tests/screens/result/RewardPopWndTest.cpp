/*
 * Checks the reward popup's timing, contents and coin burst by opening it with a reward and
 * stepping frames of 0.05 s. Watch records when the closing animation starts and when the window
 * is gone, while a listener counts close events across the popups of a test. The burst test opens
 * the popup once over a result window and once without one, because the coins take their target
 * from the result's coin counter.
 */
#include "screens/result/RewardPopWnd.h"

#include <gtest/gtest.h>

#include "screens/result/GoldCreate.h"
#include "tests/screens/result/ResultWorld.h"
#include "ui/window/UIResourceBar.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/UIHandler.h"

namespace quor::test {
namespace {

using PopReward = StarRewardPage::Reward;
using StarRewardPage::RewardType;

class RewardPopWndTest : public ResultWorld {
 protected:
  void SetUp() override {
    ResultWorld::SetUp();
    // Watch adds 0.05 to its own clock per step; the two values have to stay equal or the measured
    // times drift.
    SetDelta(0.05f);
    listener_ = UIHandler::Instance()->OnRewardPopWndClose.AddListener([this] { ++closes_; });
  }
  void TearDown() override {
    // The lambda captures this, so the listener must be gone before the fixture is.
    UIHandler::Instance()->OnRewardPopWndClose.RemoveListener(listener_);
    ResultWorld::TearDown();
  }
  struct Timeline {
    // -1 means that it was not seen; the skipped skin popup expects that for its outro.
    double outroAt = -1;
    double closedAt = -1;
  };
  // Watches the popup frame by frame; skipAt < 0: never skipped.
  Timeline Watch(PopReward reward, const char* outro, double skipAt) {
    GlobalFunc::OpenWnd<RewardPopWnd>(nullptr, reward);
    const auto w = RewardPopWnd::Instance();
    Timeline t;
    double now = 0;
    bool skipped = false;
    // Gives up after 5 simulated seconds, so a popup that stays open leaves closedAt at -1 and
    // fails the test instead of hanging it.
    while (now < 5 && t.closedAt < 0) {
      // now is a sum of 0.05 steps and can end up slightly below skipAt; the small tolerance keeps
      // the click from slipping by a frame.
      if (!skipped && skipAt >= 0 && now >= skipAt - 1e-6) {
        skipped = true;
        w->closeBtn->onClick.Invoke();
      }
      // Looked at after the click in the same pass, so an outro started by a skip at 1.0 is
      // recorded as 1.0 and not one frame later.
      if (t.outroAt < 0 && w->ani && w->ani->IsPlaying(outro)) t.outroAt = now;
      if (!RewardPopWnd::Exist()) t.closedAt = now;
      if (t.closedAt >= 0) break;
      Step();
      now += 0.05;
    }
    return t;
  }
  int closes_ = 0;
  eng::ListenerId listener_ = 0;
};

TEST_F(RewardPopWndTest, CoinAndGiftPopupsAnimateAndCloseOnTheirTimers) {
  struct Case {
    PopReward reward;
    const char* outro;
    double skipAt, outroAt, closedAt;
  };
  // The coin popup closes 1.1 s after its outro starts, whether the outro came by timer (2.1 to
  // 3.2) or by a skip (1.0 to 2.1). The song popup needs 0.3 s (2.0 to 2.3). The skipped skin
  // popup closes at once with no outro, hence -1.
  const Case cases[] = {
      {{RewardType::gold, 50}, "doudong_3", -1, 2.1, 3.2},
      {{RewardType::gold, 50}, "doudong_3", 1.0, 1.0, 2.1},
      {{RewardType::song, 7}, "doudong_4", -1, 2.0, 2.3},
      {{RewardType::skin, 3}, "doudong_4", 1.0, -1, 1.0},
  };
  int expectedCloses = 0;
  for (const Case& c : cases) {
    const Timeline t = Watch(c.reward, c.outro, c.skipAt);
    // 0.11 allows for two frames of 0.05 s plus rounding.
    EXPECT_NEAR(t.outroAt, c.outroAt, 0.11) << c.outro << " skip " << c.skipAt;
    EXPECT_NEAR(t.closedAt, c.closedAt, 0.11) << c.outro << " skip " << c.skipAt;
    // The counter runs on over the cases, so a missing or a doubled close event fails at the popup
    // that caused it.
    EXPECT_EQ(closes_, ++expectedCloses);
  }
}

TEST_F(RewardPopWndTest, ACoinGiftShowsItsAmountAndOtherGiftsHideTheCoins) {
  GlobalFunc::OpenWnd<RewardPopWnd>(nullptr, PopReward{RewardType::gold, 50});
  auto w = RewardPopWnd::Instance();
  EXPECT_TRUE(w->coinObj->activeSelf());
  EXPECT_EQ(TextOf(w->coinText), "50");
  EXPECT_TRUE(w->ani->IsPlaying("doudong_1"));
  // Past the skip time but before the coin popup closes by itself at 3.2 s, so w can still be used
  // below.
  StepSeconds(2.1);
  EXPECT_FALSE(w->closeBtn->gameObject()->activeSelf());  // the skip fill drained
  w->Close();
  GlobalFunc::OpenWnd<RewardPopWnd>(nullptr, PopReward{RewardType::song, 7});
  EXPECT_FALSE(RewardPopWnd::Instance()->coinObj->activeSelf());
}

TEST_F(RewardPopWndTest, ACoinGiftOverTheResultBurstsTenCoinsThatEndOnTheResultsCoinCounter) {
  Songs(1001, 1001);
  EndRun({.songId = 1001, .stars = 1, .process = 0.5f});
  ResultWnd& result = OpenResult();
  Step(2);
  ASSERT_TRUE(result.resBar && result.resBar->coinTextImage);
  const eng::Vector3 counter = result.resBar->coinTextImage->position();
  // Drops the sounds made while the result opened, so the count below belongs to the popup.
  ForgetHeard();
  GlobalFunc::OpenWnd<RewardPopWnd>(nullptr, PopReward{RewardType::gold, 50});
  Step();
  auto* burst = RewardPopWnd::Instance()->WndObject()->GetComponentInChildren<GoldCreate>();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(heard("sound gift_coin"), 1);
  ASSERT_EQ(burst->diaomdImageList.size(), static_cast<size_t>(GoldCreate::kCoins));
  for (const auto& coin : burst->diaomdImageList) EXPECT_TRUE(coin && coin->gameObject()->activeSelf());
  // Waits for the burst, the flight and a margin of 0.1 s. The coins are inactive by then but keep
  // their last position, which must be the counter's.
  StepSeconds(GoldCreate::kBurstSeconds + GoldCreate::kFlySeconds + 0.1);
  for (const auto& coin : burst->diaomdImageList) {
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_NEAR(coin->position().x, counter.x, 0.01);
    EXPECT_NEAR(coin->position().y, counter.y, 0.01);
  }
  RewardPopWnd::Instance()->Close();
  result.Close();

  // Without a result there is no counter to fly to: no coins, the sound still plays.
  ForgetHeard();
  GlobalFunc::OpenWnd<RewardPopWnd>(nullptr, PopReward{RewardType::gold, 50});
  Step();
  burst = RewardPopWnd::Instance()->WndObject()->GetComponentInChildren<GoldCreate>();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->diaomdImageList.empty());
  EXPECT_EQ(heard("sound gift_coin"), 1);
}

}  // namespace
}  // namespace quor::test
