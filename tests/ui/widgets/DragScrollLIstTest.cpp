#include "ui/widgets/DragScrollLIst.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ScrollWidgetsFixture.h"
#include "engine/ui/RecyclingListView.h"

namespace uiloc_test {
namespace {

constexpr float kCell = 100;

// A carousel as the shop makes it: rows of one width, no cell drawing needed here.
class TestCarousel : public DragScrollLIst {
  ENG_COMPONENT(TestCarousel)
 public:
  float GetCellViewSize(eng::RecyclingListView&, int) override { return kCell; }
};

class DragScrollLIstTest : public ScrollWidgetsTest {
 protected:
  // A looping horizontal list five cells wide over `items` rows.
  void Build(int items) {
    eng::RectTransform* box = Box("Carousel", canvas, {5 * kCell, kCell});
    box->gameObject()->SetActive(false);  // wired before it wakes, as a template is
    view = box->gameObject()->AddComponent<ScrollViewForList>();
    view->SetMovementType(eng::MovementType::Unrestricted);
    list = box->gameObject()->AddComponent<eng::RecyclingListView>();
    list->SetScrollDirection(eng::ScrollDirection::Horizontal);
    list->SetLoop(true);
    carousel = box->gameObject()->AddComponent<TestCarousel>();
    carousel->data.assign(static_cast<size_t>(items), 0);
    carousel->sList = view;
    carousel->scroller = list;
    carousel->OnScrollMoveEnd = [this](int index) { ends.push_back(index); };
    carousel->OnScrollMoveStart = [this](int index) { starts.push_back(index); };
    box->gameObject()->SetActive(true);
    Step();
  }
  // Puts the cell at the start of the view, a little past its left edge. A looping list keeps
  // itself in its middle run of the data, which shows the same rows.
  void RestOn(int cellIndex) {
    list->SetScrollPosition(
        list->GetScrollPositionForCellViewIndex(cellIndex, eng::CellViewPosition::Before) + 10);
    Step();
    const int rows = static_cast<int>(carousel->data.size());
    ASSERT_EQ(list->StartCellViewIndex() % rows, cellIndex % rows);
  }
  // A drag without movement, let go, and the list's half-second settle.
  void DragAndLetGo() {
    eng::PointerEventData e = Press({540, 960});
    view->OnBeginDrag(e);
    view->OnEndDrag(e);
    StepSeconds(1.0);
  }

  ScrollViewForList* view = nullptr;
  eng::RecyclingListView* list = nullptr;
  TestCarousel* carousel = nullptr;
  std::vector<int> ends;
  std::vector<int> starts;
};

TEST_F(DragScrollLIstTest, BecomesTheListsDelegateAndStopsSlowGlides) {
  Build(6);
  EXPECT_EQ(list->delegate(), carousel);
  EXPECT_EQ(list->NumberOfCells(), 6);
  EXPECT_TRUE(list->reduceSpeed);
  EXPECT_EQ(carousel->selectIndex, -100);
}

struct SnapCase {
  int firstCell;
  int jumpTo;
  int reported;
};

class DragScrollSnapTest : public DragScrollLIstTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(DragScrollSnapTest, SnapsToTheFirstCellsRowAndReportsTheMiddleOne) {
  const SnapCase& c = GetParam();
  Build(6);
  RestOn(c.firstCell);
  DragAndLetGo();
  EXPECT_EQ(carousel->selectIndex, c.jumpTo);
  EXPECT_EQ(list->StartDataIndex(), c.jumpTo) << "the row's middle lands on the view's left edge";
  EXPECT_EQ(ends, std::vector<int>{c.reported});
}

INSTANTIATE_TEST_SUITE_P(Cases, DragScrollSnapTest,
                         ::testing::Values(SnapCase{8, 3, 5},  // row 2 moves on to row 3
                                           SnapCase{7, 1, 3}, SnapCase{6, 0, 2},
                                           SnapCase{10, 4, 0}));  // the middle row wraps round

TEST_F(DragScrollLIstTest, FourItemsNeverSnap) {
  Build(4);
  RestOn(5);
  const float before = list->ScrollPosition();
  DragAndLetGo();
  list->SetLinearVelocity(500);
  StepSeconds(3.0);
  EXPECT_EQ(carousel->selectIndex, -100);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(starts.empty());
  EXPECT_NE(list->ScrollPosition(), before);
}

TEST_F(DragScrollLIstTest, AGlideThatOutlastsTheDragSnapsWhenItStops) {
  Build(6);
  RestOn(6);
  eng::PointerEventData e = Press({540, 960});
  view->OnBeginDrag(e);
  view->OnEndDrag(e);
  list->SetLinearVelocity(3000);
  StepSeconds(0.6);  // the drag has settled, the glide goes on
  ASSERT_TRUE(list->isScrolling());
  EXPECT_TRUE(ends.empty());
  StepSeconds(5.0);
  EXPECT_FALSE(list->isScrolling());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], (carousel->selectIndex + 2) % 6);
  EXPECT_EQ(list->StartDataIndex(), carousel->selectIndex);
}

TEST_F(DragScrollLIstTest, AGlideStartedWithoutADragReportsItsStartAndSnapsAtTheEnd) {
  Build(6);
  RestOn(6);
  list->SetLinearVelocity(2000);
  StepSeconds(5.0);
  // Before any snap the selection is -100: the middle row is reported without going negative.
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0], 4);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back(), (carousel->selectIndex + 2) % 6);
}

}  // namespace
}  // namespace uiloc_test
