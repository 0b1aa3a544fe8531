/*
 * Clicks a button that carries an AdProduct, and checks that the click shows a rewarded video of
 * the product's type and that the finish callback runs when the reward was earned.
 */
#include "services/AdProduct.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/services/AdsFixture.h"

namespace quor::test {
namespace {

class AdProductTest : public AdsFixture {};

TEST_F(AdProductTest, AClickAsksForItsVideoAndARewardFinishes) {
  StartAds();
  eng::GameObject* object = eng::GameObject::Create("FreeSkinButton");
  auto* button = object->AddComponent<eng::Button>();
  auto* product = object->AddComponent<AdProduct>();
  product->requestType = AdType::UnlockSkin;
  std::vector<AdType> finished;
  product->onFinishCallback.AddListener([&](AdType t) { finished.push_back(t); });
  Step();

  struct Case {
    eng::FakeShowOutcome outcome;
    size_t finishedAfter;
  };
  for (const Case& c :
       {Case{eng::FakeShowOutcome::CloseWithoutReward, 0}, Case{eng::FakeShowOutcome::RewardThenClose, 1}}) {
    // Readiness is set again for the second case, so it does not depend on a reload after the
    // first video.
    fake->SetReady(rewardedUnit(), true);
    fake->SetShowOutcome(rewardedUnit(), c.outcome);
    const int shows = fake->showCount(rewardedUnit());
    button->onClick.Invoke();
    EXPECT_EQ(fake->showCount(rewardedUnit()), shows + 1);
    EXPECT_EQ(ads->rewardType, AdType::UnlockSkin);
    Step();
    fake->CloseAd();
    Step();
    // The list is never cleared between cases: the early close must leave it at 0 and the reward
    // bring it to 1. A stray finish in the first case fails at once.
    EXPECT_EQ(finished.size(), c.finishedAfter);
  }
  EXPECT_EQ(finished.back(), AdType::UnlockSkin);
}

}  // namespace
}  // namespace quor::test
