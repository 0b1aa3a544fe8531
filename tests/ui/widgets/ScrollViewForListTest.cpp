/*
 * Checks a scroll view that counts drags in DFlag, reports each change of drag state and limits
 * horizontal speed. Ending a drag starts a half-second timer, and Stop is reported when it fires
 * with no drag left. The fixture records each report with its game time, so the tests can tell
 * which timer fired.
 */
#include "ui/widgets/ScrollViewForList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ScrollWidgetsFixture.h"
#include "engine/kernel/Time.h"

namespace uiloc_test {
namespace {

constexpr float kFrame = 1.0f / 60;

class ScrollViewForListTest : public ScrollWidgetsTest {
 protected:
  void SetUp() override {
    ScrollWidgetsTest::SetUp();
    SetDelta(kFrame);
    // Content 40 times as wide as the view, so a fling does not run into the end during a test.
    list = ScrollView<ScrollViewForList>("List", canvas, {500, 500}, {20000, 500});
    list->OnListDragChaned.AddListener([this](ListDragState s) {
      changes.push_back({s, eng::Time::time()});
    });
  }
  struct Change {
    ListDragState state;
    double time;
  };

  ScrollViewForList* list = nullptr;
  std::vector<Change> changes;
};

TEST_F(ScrollViewForListTest, StopsHalfASecondAfterTheLastDragEnds) {
  eng::PointerEventData e = Press({540, 960});
  list->OnBeginDrag(e);
  list->OnBeginDrag(e);
  list->OnBeginDrag(e);
  // The third begin is not counted, yet it is reported: the list of changes below has three OnDrag
  // entries.
  EXPECT_EQ(list->DFlag, 2) << "at most two drags count";
  EXPECT_EQ(list->state, ListDragState::OnDrag);
  Step();
  const double firstEnd = eng::Time::time();
  list->OnEndDrag(e);
  // Less than the half second, so the first timer is still pending when the second drag ends.
  StepSeconds(0.3);
  list->OnEndDrag(e);
  const double secondEnd = eng::Time::time();
  EXPECT_NEAR(secondEnd - firstEnd, 0.3, kFrame);
  StepSeconds(1.0);

  ASSERT_EQ(changes.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(changes[i].state, ListDragState::OnDrag);
  EXPECT_EQ(changes[3].state, ListDragState::Stop) << "the first timer was removed";
  // Half a second after the second end (the first end's timer would have fired 0.3 s sooner),
  // within the frame the timer takes to start and the frame it fires in.
  EXPECT_GE(changes[3].time, secondEnd + 0.5);
  // The timing allows half a frame beyond the two frames named above, for rounding.
  EXPECT_LE(changes[3].time, secondEnd + 0.5 + 2.5 * kFrame);
  EXPECT_EQ(list->state, ListDragState::Stop);
  EXPECT_EQ(list->DFlag, 0);
}

TEST_F(ScrollViewForListTest, ADragThatIsStillHeldWhenTheTimerFiresKeepsTheListDragging) {
  eng::PointerEventData e = Press({540, 960});
  list->OnBeginDrag(e);
  list->OnBeginDrag(e);
  // Two begins and one end leave DFlag at 1, so the timer fires at 0.5 s and finds a drag still
  // held.
  list->OnEndDrag(e);
  StepSeconds(1.0);
  EXPECT_EQ(list->DFlag, 1);
  EXPECT_EQ(list->state, ListDragState::OnDrag);
  EXPECT_EQ(changes.size(), 2u) << "no Stop while a drag is in progress";
}

// The cap looks at x alone: 3999 passes with its vertical part, and so does a vertical 3000, while
// 6000 is cut to 4000 with its sign kept.
struct SpeedCase {
  eng::Vector2 velocity;
  bool capped;
};

class ScrollSpeedCapTest : public ScrollViewForListTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ScrollSpeedCapTest, CapsHorizontalFlingsAt4000AndDropsTheVerticalPart) {
  // A plain scroll view beside it glides as the list would without the cap.
  auto* plain = ScrollView<eng::ScrollRect>("Plain", canvas, {500, 500}, {20000, 500});
  list->SetVelocity(GetParam().velocity);
  plain->SetVelocity(GetParam().velocity);
  Step();
  if (GetParam().capped) {
    EXPECT_EQ(list->velocity(), (eng::Vector2{GetParam().velocity.x < 0 ? -4000.0f : 4000.0f, 0}));
  } else {
    // Compared with the plain view and not with the starting velocity, because one step of gliding
    // already slows both.
    EXPECT_EQ(list->velocity(), plain->velocity());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollSpeedCapTest,
                         ::testing::Values(SpeedCase{{-6000, 300}, true}, SpeedCase{{6000, 0}, true},
                                           SpeedCase{{3999, 300}, false}, SpeedCase{{-200, 3000}, false}));

}  // namespace
}  // namespace uiloc_test
