/*
 * Checks a component that hides a list of objects when its target level is at or above the
 * device's tier. The tier comes from the static deviceTier callback, and without one the device
 * counts as high tier. Guarding builds the component on an inactive holder, so a test fills in the
 * fields first and then activates the holder, which triggers the hiding.
 */
#include "core/PreformanceUtil.h"

#include <gtest/gtest.h>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"

namespace {

class PreformanceUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Reset(); }
  void TearDown() override {
    // The callback is static and would carry over into the next test; one test relies on it being
    // unset.
    PreformanceUtil::deviceTier = nullptr;
    eng::Engine::Reset();
  }
  // Made inactive first, so that the fields are in place before its creation hook runs.
  static PreformanceUtil* Guarding(eng::GameObject* effect) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    holder->SetActive(false);
    auto* util = holder->AddComponent<PreformanceUtil>();
    util->list = {effect};
    return util;
  }
};

TEST_F(PreformanceUtilTest, HidesItsObjectsWhenTheTargetLevelIsAtOrAboveTheDeviceTier) {
  struct Case {
    PerformanceLevel target;
    PerformanceLevel device;
    bool hidden;
  };
  const Case cases[] = {
      {PerformanceLevel::Low, PerformanceLevel::Low, true},
      {PerformanceLevel::Low, PerformanceLevel::High, false},
      {PerformanceLevel::High, PerformanceLevel::Low, true},
      {PerformanceLevel::High, PerformanceLevel::High, true},
  };
  for (const Case& c : cases) {
    // The lambda refers to c, so it is valid for this pass alone; the next pass replaces it.
    PreformanceUtil::deviceTier = [&] { return c.device; };
    eng::GameObject* effect = eng::GameObject::Create("Effect");
    eng::GameObject* gone = eng::GameObject::Create("Gone");
    PreformanceUtil* util = Guarding(effect);
    util->targetLevel = c.target;
    util->list.push_back(gone);
    eng::DestroyImmediate(gone);  // a listed object that no longer exists is skipped
    util->gameObject()->SetActive(true);
    EXPECT_EQ(!effect->activeSelf(), c.hidden)
        << "target " << static_cast<int>(c.target) << " device " << static_cast<int>(c.device);
  }
}

TEST_F(PreformanceUtilTest, HidesAgainEachTimeItIsEnabled) {
  PreformanceUtil::deviceTier = [] { return PerformanceLevel::Low; };
  eng::GameObject* effect = eng::GameObject::Create("Effect");
  PreformanceUtil* util = Guarding(effect);
  util->gameObject()->SetActive(true);
  ASSERT_FALSE(effect->activeSelf());
  // The effect is shown again by hand, so the last check can pass only if enabling the component
  // hides it anew.
  effect->SetActive(true);
  util->SetEnabled(false);
  util->SetEnabled(true);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(PreformanceUtilTest, WithoutATierSourceTheDeviceIsHighTier) {
  eng::GameObject* effect = eng::GameObject::Create("Effect");
  Guarding(effect)->gameObject()->SetActive(true);
  EXPECT_TRUE(effect->activeSelf()) << "a Low target keeps its objects on the high tier";
}

}  // namespace
