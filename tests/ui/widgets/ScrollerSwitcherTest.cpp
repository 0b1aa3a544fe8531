/*
 * Checks how one drag gesture is shared between a scroll view and another nested in its content.
 * The switcher gets the drag events and forwards them to the view it currently holds, the parent
 * at first. On a drag it may change views, depending on the direction and on how near each view is
 * to its ends; it then ends the drag on the old view and begins it on the new one. Normalized
 * positions run from 1 at the top to 0 at the bottom.
 */
#include "ui/widgets/ScrollerSwitcher.h"

#include <gtest/gtest.h>

#include "tests/ui/ScrollWidgetsFixture.h"

namespace uiloc_test {
namespace {

enum class View { Parent, Child };

// The view that has the drag, the vertical move and both positions go in; the view that has the
// drag afterwards and both positions come out.
struct SwitchCase {
  const char* name;
  View dragged;
  float deltaY;
  float parentPosition;
  float childPosition;
  View afterwards;
  float parentAfter;
  float childAfter;
};

class ScrollerSwitcherTest : public ScrollWidgetsTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  void SetUp() override {
    ScrollWidgetsTest::SetUp();
    // Each view shows 400 of 1200 units, which leaves 800 to scroll, so positions between 0 and 1
    // are real places.
    parent = ScrollView<eng::ScrollRect>("Parent", canvas, {400, 400}, {400, 1200});
    child = ScrollView<eng::ScrollRect>("Child", parent->content()->gameObject(), {400, 400}, {400, 1200});
    for (eng::ScrollRect* view : {parent, child}) {
      view->SetHorizontal(false);
      // Clamped keeps a view from being pulled past its ends, so the set positions 0 and 1 hold.
      view->SetMovementType(eng::MovementType::Clamped);
    }
    switcher = child->gameObject()->AddComponent<ScrollerSwitcher>();
    switcher->parent = parent;
    switcher->child = child;
    Step();
  }
  eng::ScrollRect* Of(View v) const { return v == View::Parent ? parent : child; }

  eng::ScrollRect* parent = nullptr;
  eng::ScrollRect* child = nullptr;
  ScrollerSwitcher* switcher = nullptr;
};

TEST_P(ScrollerSwitcherTest, HandsTheDragOverAtTheEnds) {
  const SwitchCase& c = GetParam();
  ASSERT_EQ(switcher->scroller(), parent) << "the parent takes the first drag";
  eng::PointerEventData e = Press({540, 960});
  switcher->OnBeginDrag(e);
  // The switcher always starts with the parent, so a case that begins in the child first makes a
  // real handover: a pull down while the child is in its middle.
  if (c.dragged == View::Child) {
    child->SetVerticalNormalizedPosition(0.5f);
    eng::PointerEventData down = Press({540, 960}, {0, -5});
    switcher->OnDrag(down);
    ASSERT_EQ(switcher->scroller(), child);
  }
  // Set only now, because the handover above needed the child at 0.5.
  parent->SetVerticalNormalizedPosition(c.parentPosition);
  child->SetVerticalNormalizedPosition(c.childPosition);
  // The dragged view measures the drag from where it is now, not from where it was set up.
  Of(c.dragged)->OnBeginDrag(e);

  // The pointer position is the one the drag began at and only the delta differs. The delta picks
  // the view, while neither view has a distance to scroll, so every case expects its positions
  // unchanged.
  eng::PointerEventData move = Press({540, 960}, {0, c.deltaY});
  switcher->OnDrag(move);
  EXPECT_EQ(switcher->scroller(), Of(c.afterwards));
  EXPECT_TRUE(Of(c.afterwards)->isDragging()) << "the new view took the drag over in the same gesture";
  // The other view must have been told that its drag ended, or both would follow the pointer.
  EXPECT_FALSE(Of(c.afterwards == View::Parent ? View::Child : View::Parent)->isDragging());
  EXPECT_NEAR(parent->verticalNormalizedPosition(), c.parentAfter, 1e-4);
  EXPECT_NEAR(child->verticalNormalizedPosition(), c.childAfter, 1e-4);
}

// An end has some tolerance: on a push up the child hands over with the parent at 0.3, but keeps
// the drag with the parent at 0.005, which counts as the bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollerSwitcherTest,
    ::testing::Values(
        // pulling down (delta below 0) while the parent moves and the child is not at its top
        SwitchCase{"ParentToChild", View::Parent, -5, 0.5f, 0.5f, View::Child, 0.5f, 0.5f},
        SwitchCase{"ParentKeepsItWhileTheChildIsAtItsTop", View::Parent, -5, 0.5f, 1, View::Parent, 0.5f, 1},
        SwitchCase{"ChildAtItsTopToParent", View::Child, -5, 0.5f, 1, View::Parent, 0.5f, 1},
        SwitchCase{"ChildKeepsItBelowItsTop", View::Child, -5, 0.5f, 0.4f, View::Child, 0.5f, 0.4f},
        // pushing up
        SwitchCase{"ParentAtItsBottomToChild", View::Parent, 5, 0, 0.5f, View::Child, 0, 0.5f},
        SwitchCase{"ChildToParentOnceItLeftItsBottom", View::Child, 5, 0.3f, 0.5f, View::Parent, 0.3f, 0.5f},
        SwitchCase{"ChildKeepsItWhileTheParentIsNearItsBottom", View::Child, 5, 0.005f, 0.5f, View::Child,
                   0.005f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// With no OnDrag in between there is no handover, so begin and end both reach the parent alone.
TEST_F(ScrollerSwitcherTest, BeginAndEndGoToTheDraggedView) {
  eng::PointerEventData e = Press({540, 960});
  switcher->OnBeginDrag(e);
  EXPECT_TRUE(parent->isDragging());
  EXPECT_FALSE(child->isDragging());
  switcher->OnEndDrag(e);
  EXPECT_FALSE(parent->isDragging());
}

}  // namespace
}  // namespace uiloc_test
