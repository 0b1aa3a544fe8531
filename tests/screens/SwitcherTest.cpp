// The small on/off look: one of its two objects shown, from its start and on every write.
#include "screens/settings/Switcher.h"

#include <gtest/gtest.h>

#include "tests/harness/GameHarness.h"

namespace quor::test {
namespace {

class SwitcherTest : public GameHarness {};

TEST_F(SwitcherTest, TheLookFollowsTheStateFromTheStartAndOnEveryWrite) {
  eng::Ref<Switcher> switcher;
  BootScene("Switcher", [&switcher] {
    eng::GameObject* root = eng::GameObject::Create("Switch");
    auto* s = root->AddComponent<Switcher>();
    s->turnOn = eng::GameObject::Create("On", root);
    s->turnOff = eng::GameObject::Create("Off", root);
    s->turnOn->SetActive(false);  // as a template might leave it
    switcher = s;
  });
  Step();
  ASSERT_TRUE(switcher);
  EXPECT_TRUE(switcher->IsOn());
  EXPECT_TRUE(switcher->turnOn->activeSelf());
  EXPECT_FALSE(switcher->turnOff->activeSelf());
  switcher->SetIsOn(false);
  EXPECT_FALSE(switcher->IsOn());
  EXPECT_FALSE(switcher->turnOn->activeSelf());
  EXPECT_TRUE(switcher->turnOff->activeSelf());
}

}  // namespace
}  // namespace quor::test
