// An effect box and scale held fixed every frame against other code.
#include "ui/effects/UIEffectScaleController.h"

#include <gmock/gmock.h>

#include "tests/ui/UiFrameworkFixture.h"

namespace quor::test {
namespace {

using UIEffectScaleControllerTest = UiFrameworkTest;

TEST_F(UIEffectScaleControllerTest, OffsetsAndScaleAreForcedBackEveryFrameWhileUnlocked) {
  eng::GameObject* object = eng::CreateUIObject("Fx", eng::CreateUIObject("Cell"));
  auto* controller = object->AddComponent<UIEffectScaleController>();
  eng::RectTransform* rt = eng::RectOf(object);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetOffsetMin({10, 10});
  rt->SetLocalScale({1, 1, 1});

  Step();
  EXPECT_EQ(rt->localScale(), eng::Vector3(1, 1, 1)) << "locked: nothing happens";
  EXPECT_EQ(rt->offsetMin(), eng::Vector2(10, 10));

  controller->unlockScale = true;
  // Both values are spoiled again in each round, so a correction made just once, when unlockScale
  // is set, would fail the second round.
  for (int round = 0; round < 2; ++round) {
    rt->SetOffsetMin({-5, 30});
    rt->SetLocalScale({3, 3, 3});
    Step();
    EXPECT_EQ(rt->offsetMin(), eng::Vector2(0, 0));
    // With anchors stretched from {0, 0} to {1, 1} the offsets are distances from the parent's
    // edges, so the box ends up as wide as the parent and 150 units taller.
    EXPECT_EQ(rt->offsetMax(), eng::Vector2(0, 150));
    EXPECT_EQ(rt->localScale(), eng::Vector3(2, 1, 1));
  }
}

}  // namespace
}  // namespace quor::test
