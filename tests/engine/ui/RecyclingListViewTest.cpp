/*
 * Drives a RecyclingListView inside a real canvas, frame by frame, and checks which rows are
 * shown, where they sit and how many cells exist. A delegate held by the fixture supplies row
 * sizes and cells and stamps each cell with its row, so a cell reused without being filled again
 * is noticed. MakeList builds the list and sets that delegate. A test then adjusts the settings,
 * calls ReloadData or runs a frame, moves the list by position, velocity, jump or finger, and
 * compares each cell's rectangle with the list's own position arithmetic.
 */
#include "engine/ui/RecyclingListView.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "engine/tween/Tweens.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// MakeList puts its views in the middle of the canvas, so a press here lands on the list whatever
// its size.
constexpr Vector2 kCentre{540, 960};

// A row cell that remembers the row it was given.
class RowCell : public ListCellView {
  ENG_COMPONENT(RowCell)
 public:
  // The delegate overwrites this each time it hands the cell out; -1 marks a cell that was never
  // given a row.
  int row = -1;
  int refreshes = 0;
  void RefreshCellView() override { ++refreshes; }
  static void DeclareFields(Fields<RowCell>& f) { f.Include<ListCellView>(); }
};

// Rows of given lengths; every row a RowCell from one template unless headerEvery says some rows
// are headers from another.
class Rows : public IRecyclingListViewDelegate {
 public:
  // One entry per row, so its length is also the row count. A test that changes it after a reload
  // has to reload again before the list can match.
  std::vector<float> sizes;
  std::shared_ptr<const Template> rowTemplate;
  std::shared_ptr<const Template> headerTemplate;
  // 0 means no headers. With 3, rows 0, 3, 6 and so on are headers.
  int headerEvery = 0;
  int cellsAsked = 0;
  bool giveNoCells = false;

  int GetNumberOfCells(RecyclingListView&) override { return static_cast<int>(sizes.size()); }
  float GetCellViewSize(RecyclingListView&, int dataIndex) override { return sizes[dataIndex]; }
  ListCellView* GetCellView(RecyclingListView& scroller, int dataIndex, int) override {
    // Counted before the giveNoCells check, so requests answered with null count too.
    ++cellsAsked;
    if (giveNoCells) return nullptr;
    // The test for > 0 comes first because a remainder by 0 is undefined.
    const bool header = headerEvery > 0 && dataIndex % headerEvery == 0;
    // Asks the list rather than the template, which gives the list the chance to return a waiting
    // cell of the same kind before it makes one.
    RowCell* cell = scroller.GetCellView<RowCell>(header ? headerTemplate : rowTemplate);
    if (cell) cell->row = dataIndex;
    return cell;
  }
};

// The same rows served by a component, as the game's lists do.
class RowSource : public Component, public IRecyclingListViewDelegate {
  ENG_COMPONENT(RowSource)
 public:
  // Not owned. It has to be set before the list first calls, since the methods below use it
  // unchecked.
  Rows* rows = nullptr;
  int GetNumberOfCells(RecyclingListView& s) override { return rows->GetNumberOfCells(s); }
  float GetCellViewSize(RecyclingListView& s, int i) override { return rows->GetCellViewSize(s, i); }
  ListCellView* GetCellView(RecyclingListView& s, int d, int c) override {
    return rows->GetCellView(s, d, c);
  }
};

class RecyclingListViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Tweens are shared by the whole process, so one left running by an earlier test could
    // otherwise act during this one.
    Tweens::KillAll();
    // Done before the Parse calls below, whose JSON names RowCell as a component type.
    FieldRegistry::Register<RowCell>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("Main");
    // Gives no cellIdentifier, so these cells go by the template's path, "Cells/Row", while the
    // header template sets its own.
    rows.rowTemplate = Template::Parse(R"({"name": "Row", "components": [{"type": "RowCell"}],
                                           "children": [{"name": "Label"}]})",
                                       "Cells/Row");
    rows.headerTemplate = Template::Parse(
        R"({"name": "Header", "components": [{"type": "RowCell", "cellIdentifier": "header"}]})",
        "Cells/Header");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // template.
    ASSERT_TRUE(rows.rowTemplate && rows.headerTemplate);
  }
  void TearDown() override {
    // Tweens go first, so none is left to act on objects while the base class tears down.
    Tweens::KillAll();
    UiTest::TearDown();
  }

  // A list in a view of that size in the middle of the canvas, with `count` rows of `size`.
  RecyclingListView* MakeList(Vector2 viewSize, int count, float size,
                              ScrollDirection direction = ScrollDirection::Vertical) {
    // Overwrites the fixture's only pointers to the previous list, so a test that builds several
    // destroys the old view first.
    view = Box("List", canvas->gameObject(), {0, 0}, viewSize);
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<ScrollRect>();
    list = view->gameObject()->AddComponent<RecyclingListView>();
    list->SetScrollDirection(direction);
    rows.sizes.assign(count, size);
    // Setting the delegate does not fill the list at once; its rows show by the end of the next
    // frame. Tests that look sooner call ReloadData, which also lets them change spacing, loop or
    // padding beforehand.
    list->SetDelegate(&rows);
    return list;
  }

  // Every RowCell made so far, shown or waiting for reuse.
  std::vector<RowCell*> AllCells() const {
    return view->gameObject()->GetComponentsInChildren<RowCell>(true);
  }

  // How far the cell's start edge lies from the view's start edge, in view units.
  float FromViewStart(const ListCellView* cell) const {
    // Corner 1 serves as the top edge and corner 0 as the left one. The result is negative for a
    // cell that begins before the view: a row of 100 with 53 units scrolled away gives -53.
    const auto corners = RectOf(cell->gameObject())->GetWorldCorners();
    const Rect r = view->rect();
    if (list->scrollDirection() == ScrollDirection::Vertical)
      return r.yMax() - view->InverseTransformPoint(corners[1]).y;
    return view->InverseTransformPoint(corners[0]).x - r.xMin();
  }
  float Length(const ListCellView* cell) const {
    const Rect r = RectOf(cell->gameObject())->rect();
    return list->scrollDirection() == ScrollDirection::Vertical ? r.height : r.width;
  }

  // Every shown cell sits where its row belongs for the current position, and shows its row.
  void ExpectCellsInPlace() const {
    for (ListCellView* cell : list->ActiveCellViews()) {
      // The expected place comes from the list's own index arithmetic and the measured one from
      // the cell's transform, so the check fails when the two drift apart.
      const float start =
          list->GetScrollPositionForCellViewIndex(cell->cellIndex(), CellViewPosition::Before);
      EXPECT_NEAR(FromViewStart(cell), start - list->ScrollPosition(), 1e-2f) << "cell " << cell->cellIndex();
      EXPECT_EQ(static_cast<RowCell*>(cell)->row, cell->dataIndex());
      // In a loop, cell indices run on past the row count: with 10 rows, cell 12 shows row 2.
      // Without a loop the two indices are equal.
      EXPECT_EQ(cell->dataIndex(), cell->cellIndex() % list->NumberOfCells());
      EXPECT_TRUE(cell->active());
      EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
    }
  }

  // Notes visibility changes as "+<cell index>" or "-<cell index>".
  void Watch(std::vector<std::string>& journal) {
    list->cellViewVisibilityChanged.AddListener([&journal](ListCellView* cell) {
      // Relies on the cell's active flag already holding the new state when the event fires.
      journal.push_back((cell->active() ? "+" : "-") + std::to_string(cell->cellIndex()));
    });
  }

  // Runs frames until the list is still (no glide, no jump), at most 10 s.
  void Settle() {
    // The cap keeps a list that never comes to rest from hanging the run; Settle reports nothing
    // itself, so the caller's checks have to notice.
    for (int i = 0; i < 600 && (list->isScrolling() || list->isTweening()); ++i) Frame();
  }

  Canvas* canvas = nullptr;
  RectTransform* view = nullptr;
  RecyclingListView* list = nullptr;
  // Lists keep calling back into this on later frames, so it lives in the fixture and not in a
  // helper's scope.
  Rows rows;
};

TEST_F(RecyclingListViewTest, NoMoreCellsAliveThanFitPlusOneWhileScrollingALongList) {
  struct Case {
    float size, spacing;
  };
  // Both lay a row out every 200 units: five fit in the 1000 unit view, six show when misaligned.
  for (const Case& c : {Case{200, 0}, Case{150, 50}}) {
    SCOPED_TRACE(c.spacing);
    // Removes the first case's list, since AllCells and the position checks look only at the
    // current view.
    if (view) DestroyImmediate(view->gameObject());
    MakeList({400, 1000}, 100, c.size);
    list->SetSpacing(c.spacing);
    list->ReloadData();
    // At position 100, for instance, the view covers 100 to 1100 and touches rows 0 to 5.
    const size_t fitPlusOne = 6;
    size_t most = 0;
    std::set<RowCell*> seen;
    // The fatal assertions leave only this lambda, not the test, so the scrolling goes on after a
    // failure.
    auto check = [&] {
      const std::vector<ListCellView*> shown = list->ActiveCellViews();
      const std::vector<RowCell*> all = AllCells();
      ASSERT_LE(shown.size(), fitPlusOne) << "at " << list->ScrollPosition();
      ASSERT_LE(all.size(), fitPlusOne) << "cells are made only when none waits for reuse";
      most = std::max(most, shown.size());
      seen.insert(all.begin(), all.end());
      for (RowCell* cell : all) EXPECT_EQ(cell->active(), cell->gameObject()->activeSelf());
      ExpectCellsInPlace();
    };
    // Down the whole list in uneven steps, then a fling back up to the top.
    for (float at = 0; at <= list->ScrollSize() + 37; at += 37) {
      list->SetScrollPosition(at);
      check();
    }
    EXPECT_EQ(list->EndDataIndex(), 99);
    // At 60 frames a second this starts at 1000 units a frame, a whole view, so every shown row
    // can be replaced in one step.
    list->SetLinearVelocity(-60000);
    // The i == 0 term runs one frame even if the list does not yet call itself scrolling.
    for (int i = 0; i < 600 && (list->isScrolling() || i == 0); ++i) {
      Frame();
      check();
    }
    EXPECT_EQ(list->StartDataIndex(), 0);
    EXPECT_EQ(most, fitPlusOne);
    EXPECT_EQ(seen.size(), fitPlusOne) << "the same cells were reused all along";
    // Shows that the six cells were filled again and again through the delegate. The count runs on
    // over both cases.
    EXPECT_GT(rows.cellsAsked, 100);
  }
}

TEST_F(RecyclingListViewTest, VisibilityEventsFireOncePerChangeInOrder) {
  MakeList({400, 1000}, 20, 200);
  std::vector<std::string> journal;
  Watch(journal);
  list->ReloadData();
  EXPECT_THAT(journal, ElementsAre("+0", "+1", "+2", "+3", "+4"));
  journal.clear();
  list->SetScrollPosition(100);
  EXPECT_THAT(journal, ElementsAre("+5"));
  journal.clear();
  list->SetScrollPosition(200);
  // Row 0 ends at exactly 200 and row 6 starts at exactly 1200: a row that only touches the view's
  // edge counts as out.
  EXPECT_THAT(journal, ElementsAre("-0"));
  journal.clear();
  list->SetScrollPosition(650);
  // The view now covers 650 to 1650, which is rows 3 to 8. Leaving rows are reported before
  // entering ones, so their cells are free for reuse.
  EXPECT_THAT(journal, ElementsAre("-1", "-2", "+6", "+7", "+8"));
  journal.clear();
  Frame();
  Frame();
  list->SetScrollPosition(650);
  EXPECT_THAT(journal, IsEmpty()) << "nothing changed, nothing is reported";
  list->SetScrollPosition(0);
  // Rows 3 and 4 are in view both before and after, so they keep their cells and raise no event.
  EXPECT_THAT(journal, ElementsAre("-5", "-6", "-7", "-8", "+0", "+1", "+2"));
  journal.clear();
  list->ReloadData();
  // A reload takes down every shown cell and shows it again, even when the data has not changed.
  EXPECT_THAT(journal, ElementsAre("-0", "-1", "-2", "-3", "-4", "+0", "+1", "+2", "+3", "+4"));
}

TEST_F(RecyclingListViewTest, JumpsInALoopTakeTheWayTheyAreAskedRoundTheLoop) {
  struct Case {
    int from, to;
    LoopJumpDirection direction;
    float travel;
  };
  // Ten rows of 100 round the loop, three in view.
  const Case cases[] = {{0, 8, LoopJumpDirection::Closest, -200}, {0, 8, LoopJumpDirection::Up, -200},
                        {0, 8, LoopJumpDirection::Down, 800},     {0, 3, LoopJumpDirection::Closest, 300},
                        {0, 3, LoopJumpDirection::Up, -700},      {9, 0, LoopJumpDirection::Closest, 100},
                        {4, 4, LoopJumpDirection::Down, 0}};
  MakeList({400, 300}, 10, 100);
  list->SetLoop(true);
  list->ReloadData();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    list->JumpToDataIndex(c.from, 0, 0, false);
    ASSERT_EQ(list->StartDataIndex(), c.from);
    const float start = list->ScrollPosition();
    // Starts at the current position, so a jump that needs no tween counts as a travel of 0.
    float landed = start;
    std::vector<float> path;
    const ListenerId moved = list->scrollerScrolled.AddListener([&](float p) {
      // Only positions during the tween are kept; a wrap by a whole lap outside it would look like
      // a change of direction.
      if (list->isTweening()) path.push_back(p);
    });
    const ListenerId ended = list->tweeningChanged.AddListener([&](bool on) {
      // Read at the moment tweening ends, because the position may be moved by a whole lap
      // afterwards, which would hide the distance travelled.
      if (!on) landed = list->ScrollPosition();
    });
    int completions = 0;
    list->JumpToDataIndex(
        c.to, 0, 0, false, Ease::InSine, 0.5f, [&] { ++completions; }, c.direction);
    Settle();
    // Both listeners hold references to variables of this loop pass, so they must go before it
    // ends.
    list->scrollerScrolled.RemoveListener(moved);
    list->tweeningChanged.RemoveListener(ended);

    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(landed - start, c.travel, 1e-2f);
    for (size_t i = 1; i < path.size(); ++i)
      EXPECT_GE((path[i] - path[i - 1]) * c.travel, 0) << "the jump keeps one direction, step " << i;
    EXPECT_EQ(list->StartDataIndex(), c.to);
    EXPECT_NEAR(FromViewStart(list->GetCellViewAtDataIndex(c.to)), 0, 1e-2f);
    EXPECT_GE(list->ScrollPosition(), 0);
    EXPECT_LE(list->ScrollPosition(), list->ScrollSize());
    ExpectCellsInPlace();
  }
}

TEST_F(RecyclingListViewTest, ALoopingListScrollsOnWithoutEndAndWrapsWithoutEvents) {
  MakeList({400, 300}, 10, 100);
  list->SetLoop(true);
  list->ReloadData();
  int entered = 0;
  list->cellViewVisibilityChanged.AddListener([&](ListCellView* cell) { entered += cell->active() ? 1 : 0; });
  float travelled = 0;
  for (int step = 0; step < 200; ++step) {
    // Starts from the position read back each time, since a wrap may have changed it, while
    // travelled keeps the unwrapped sum that the expected row is worked out from.
    list->SetScrollPosition(list->ScrollPosition() + 70);
    travelled += 70;
    ASSERT_EQ(list->StartDataIndex(), static_cast<int>(travelled / 100) % 10) << "after " << travelled;
    ASSERT_LE(list->ScrollPosition(), list->ScrollSize());
    ExpectCellsInPlace();
  }
  // Rows starting before 14000 + 300 have come into view, less the three shown at first: a wrap
  // that swapped the cells on screen would have reported more.
  EXPECT_EQ(entered, 140);

  // A finger dragging across a wrap keeps the rows under it and measures no jump in speed.
  list->JumpToDataIndex(0);
  const float start = list->ScrollPosition();
  // 140 from the centre is still inside the 300 unit view, whose edge is at 150. The first move of
  // 30 only starts the drag and does not scroll the list.
  Frame({InputEvent::Down(0, kCentre + Vector2{0, 140})});
  Frame({InputEvent::Move(0, kCentre + Vector2{0, 110})});
  float fastest = 0;
  for (int i = 1; i <= 11; ++i) {
    Frame({InputEvent::Move(0, kCentre + Vector2{0, 110.0f - 77 * i})});
    fastest = std::max(fastest, std::abs(list->LinearVelocity()));
  }
  // Eleven moves of 77 make 847. The wrap adds a lap of 1000, so the list stands 153 past the
  // start: row 1 comes first, with 53 units of it scrolled away.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), start - 847 + 1000) << "it wrapped a run forwards on the way";
  EXPECT_EQ(list->StartDataIndex(), 1);
  EXPECT_NEAR(FromViewStart(list->GetCellViewAtDataIndex(1)), -53, 1e-2f) << "847 units back from row 0";
  // 77 units a frame at 60 frames a second is 4620. Taking the wrap for movement would give 1000 -
  // 77 = 923 units in one frame, far above this limit.
  EXPECT_LT(fastest, 77 * 60 + 1);
  Frame({InputEvent::Up(0)});
}

TEST_F(RecyclingListViewTest, AJumpPutsTheRowsReferencePointAtTheOffsetInTheView) {
  struct Case {
    float scrollerOffset, cellOffset;
    bool useSpacing;
    float fromViewStart;  // of the row's start edge
  };
  // Rows of 100 with 20 between them in a 300 unit view.
  const Case cases[] = {{0, 0, false, 0},        {0, 0, true, 20},   {0.5f, 0.5f, false, 100},
                        {0.5f, 0.5f, true, 110}, {1, 1, false, 200}, {0.25f, 0, false, 75}};
  for (bool loop : {false, true}) {
    if (view) DestroyImmediate(view->gameObject());
    MakeList({400, 300}, 30, 100);
    list->SetSpacing(20);
    list->SetLoop(loop);
    list->ReloadData();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(loop ? "loop " : "") + std::to_string(c.scrollerOffset) + " " +
                   std::to_string(c.cellOffset) + (c.useSpacing ? " spacing" : ""));
      int completions = 0;
      list->JumpToDataIndex(12, c.scrollerOffset, c.cellOffset, c.useSpacing, Ease::Linear, 0,
                            [&] { ++completions; });
      EXPECT_EQ(completions, 1) << "an immediate jump completes at once";
      const ListCellView* cell = list->GetCellViewAtDataIndex(12);
      ASSERT_NE(cell, nullptr);
      EXPECT_NEAR(FromViewStart(cell), c.fromViewStart, 1e-2f);
      EXPECT_FLOAT_EQ(Length(cell), 100);
    }
  }
  // Without a loop a jump stops at the content's ends.
  list->SetLoop(false);
  // Row 29 starts at 29 * 120 = 3480, but the content is 3580 long and the last position is 3280,
  // so the row ends up 200 into the view.
  list->JumpToDataIndex(29);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize());
  EXPECT_NEAR(FromViewStart(list->GetCellViewAtDataIndex(29)), 200, 1e-2f);
  // Centring row 0 would need position -100, which is held at 0.
  list->JumpToDataIndex(0, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
}

TEST_F(RecyclingListViewTest, HorizontalListsLayCellsOutFromTheLeftInsideThePadding) {
  MakeList({400, 200}, 10, 100, ScrollDirection::Horizontal);
  list->SetSpacing(10);
  list->SetPadding(30, 40, 15, 25);
  list->ReloadData();
  // Padding at both ends and nine gaps between ten rows count as content: 1130 + 30 - 400 = 760.
  EXPECT_FLOAT_EQ(list->ScrollSize(), 30 + 10 * 100 + 9 * 10 + 40 - 400);
  list->SetScrollPosition(250);
  // Row 1 ends at 30 + 110 + 100 = 240, in front of the view; row 2 starts at exactly 250.
  ASSERT_EQ(list->StartCellViewIndex(), 2);
  for (ListCellView* cell : list->ActiveCellViews()) {
    EXPECT_NEAR(FromViewStart(cell), 30 + cell->cellIndex() * 110 - 250, 1e-2f);
    const Rect r = RectOf(cell->gameObject())->rect();
    EXPECT_FLOAT_EQ(r.width, 100);
    // Across the scrolling direction a cell fills the view less the other two paddings, here 160.
    EXPECT_FLOAT_EQ(r.height, 200 - 15 - 25);
  }
  list->JumpToDataIndex(5, 0.5f, 0.5f, false);
  EXPECT_NEAR(FromViewStart(list->GetCellViewAtDataIndex(5)), 150, 1e-2f);
  EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), list->ScrollPosition() / list->ScrollSize());
}

TEST_F(RecyclingListViewTest, SnappingCentresTheNearestCellOnceAGlideSlows) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "no loop");
    if (view) DestroyImmediate(view->gameObject());
    MakeList({400, 200}, 20, 100, ScrollDirection::Horizontal);
    list->SetLoop(loop);
    list->snapping = true;
    list->ReloadData();
    std::vector<int> snapped;
    list->scrollerSnapped.AddListener([&](int, int dataIndex) { snapped.push_back(dataIndex); });

    // A fling to the left, released while the finger still moves.
    Frame({InputEvent::Down(0, kCentre)});
    // The finger moves 15 units each frame up to the release, so the list still has speed when it
    // is let go.
    for (int i = 1; i <= 8; ++i) Frame({InputEvent::Move(0, kCentre - Vector2{20.0f + 15 * i, 0})});
    Frame({InputEvent::Up(0)});
    EXPECT_TRUE(list->isScrolling());
    // Also waits on the snapped event, as there may be frames with neither glide nor tween before
    // it arrives.
    for (int i = 0; i < 600 && (list->isScrolling() || list->isTweening() || snapped.empty()); ++i) Frame();
    ASSERT_EQ(snapped.size(), 1u);
    const ListCellView* centred = list->GetCellViewAtDataIndex(snapped[0]);
    ASSERT_NE(centred, nullptr);
    EXPECT_NEAR(FromViewStart(centred) + 50, 200, 1e-2f) << "the cell's centre is the view's centre";
    // At position 0 the view's centre, 200, falls between rows 1 and 2, so a snap without a glide
    // would pick one of those.
    EXPECT_GT(snapped[0], 2) << "the glide went some way first";
    EXPECT_EQ(list->LinearVelocity(), 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(snapped.size(), 1u) << "a list at rest does not snap again";

    // A drag that ends with the finger held still snaps too.
    const float before = list->ScrollPosition();
    Frame({InputEvent::Down(0, kCentre)});
    Frame({InputEvent::Move(0, kCentre + Vector2{30, 0})});
    Frame({InputEvent::Move(0, kCentre + Vector2{100, 0})});
    // Holding still for half a second lets the drag's speed die away, so this release starts the
    // snap without a fling.
    for (int i = 0; i < 30; ++i) Frame();
    Frame({InputEvent::Up(0)});
    Settle();
    for (int i = 0; i < 30 && snapped.size() < 2; ++i) Frame();
    ASSERT_EQ(snapped.size(), 2u);
    EXPECT_NEAR(FromViewStart(list->GetCellViewAtDataIndex(snapped[1])) + 50, 200, 1e-2f);
    // The first 30 units only start the drag, leaving 100 - 30 = 70, and the nearest centre is 30
    // further on. The remainder is compared because a wrap in the loop shifts the position by
    // 2000, itself a multiple of 100.
    EXPECT_NEAR(std::fmod(std::abs(list->ScrollPosition() - before), 100), 0, 1e-2f)
        << "70 units back: one cell";
  }
}

TEST_F(RecyclingListViewTest, ReloadShowsThePositionAtTheFactorAndReusesTheCells) {
  MakeList({400, 1000}, 50, 100);
  list->ReloadData();
  const size_t made = AllCells().size();
  for (float factor : {0.0f, 0.25f, 1.0f}) {
    SCOPED_TRACE(factor);
    rows.sizes.assign(50, 100);
    list->ReloadData(factor);
    // 50 rows of 100 in a view of 1000 leave 4000 to scroll; 100 rows leave 9000.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), factor * 4000);
    // The data grows; reloading at the position's factor keeps the view as far along.
    rows.sizes.assign(100, 100);
    list->ReloadData(list->NormalizedScrollPosition());
    EXPECT_FLOAT_EQ(list->ScrollPosition(), factor * 9000);
    EXPECT_EQ(list->NumberOfCells(), 100);
    ExpectCellsInPlace();
    // At factor 0.25 the position becomes 2250, where half a row shows at each end, so 11 cells
    // are needed instead of the 10 made at first.
    EXPECT_LE(AllCells().size(), made + 1);
  }
  list->RefreshActiveCellViews();
  // Exactly 1 also shows that none of the reloads went through RefreshCellView.
  for (ListCellView* cell : list->ActiveCellViews()) EXPECT_EQ(static_cast<RowCell*>(cell)->refreshes, 1);
}

TEST_F(RecyclingListViewTest, ScrollingChangesAreReportedAndReduceSpeedStopsSlowGlides) {
  struct Case {
    bool reduceSpeed;
    float lastSpeedAtLeast, lastSpeedBelow;
  };
  // The lower bound fails if a glide runs on below its threshold, the upper one if it is cut off
  // too early.
  const Case cases[] = {{false, ScrollRect::kStopSpeed, 1.1f},
                        {true, RecyclingListView::kDefaultReduceSpeedThreshold, 10.5f}};
  MakeList({400, 1000}, 200, 100);
  list->ReloadData();
  std::vector<bool> changes;
  list->scrollingChanged.AddListener([&](bool on) { changes.push_back(on); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduceSpeed);
    changes.clear();
    list->SetScrollPosition(0);
    list->reduceSpeed = c.reduceSpeed;
    list->SetLinearVelocity(500);
    float last = 0;
    for (int i = 0; i < 600 && (list->isScrolling() || i == 0); ++i) {
      Frame();
      // Keeps the last speed before the stop, as the velocity reads 0 afterwards.
      if (list->LinearVelocity() != 0) last = list->LinearVelocity();
    }
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_GE(last, c.lastSpeedAtLeast);
    EXPECT_LT(last, c.lastSpeedBelow);
  }
}

TEST_F(RecyclingListViewTest, ADragCutsAJumpShortAndItsCallbackStillRuns) {
  MakeList({400, 1000}, 50, 100);
  list->ReloadData();
  int completions = 0;
  list->JumpToDataIndex(40, 0, 0, false, Ease::Linear, 1, [&] { ++completions; });
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_TRUE(list->isTweening());
  Frame({InputEvent::Down(0, kCentre)});
  Frame({InputEvent::Move(0, kCentre + Vector2{0, 30})});
  EXPECT_FALSE(list->isTweening());
  // The callback has run by the time the drag starts, and the check after Settle makes sure it
  // does not run twice.
  EXPECT_EQ(completions, 1);
  const float held = list->ScrollPosition();
  Frame({InputEvent::Move(0, kCentre + Vector2{0, 80})});
  EXPECT_FLOAT_EQ(list->ScrollPosition(), held + 50) << "the finger has the list now";
  Frame({InputEvent::Up(0)});
  Settle();
  EXPECT_EQ(completions, 1);
}

TEST_F(RecyclingListViewTest, CellsAreReusedOnlyForTheirOwnIdentifier) {
  MakeList({400, 1000}, 60, 100);
  rows.headerEvery = 3;
  list->ReloadData();
  // Steps of 130 shift the view by more than a row each time, so headers and plain rows keep
  // changing places.
  for (float at = 0; at <= list->ScrollSize(); at += 130) {
    list->SetScrollPosition(at);
    for (ListCellView* cell : list->ActiveCellViews())
      EXPECT_EQ(cell->cellIdentifier(), cell->dataIndex() % 3 == 0 ? "header" : "Cells/Row")
          << "row " << cell->dataIndex();
  }
  int headers = 0;
  for (RowCell* cell : AllCells()) headers += cell->cellIdentifier() == "header" ? 1 : 0;
  // Eleven rows show at most, four of them headers or eight of them others: each kind is made only
  // as often as it shows at once.
  EXPECT_LE(headers, 4);
  EXPECT_LE(AllCells().size() - headers, 8u);
}

TEST_F(RecyclingListViewTest, MissingCellsAndBadJumpsAreLoggedAndAnswered) {
  MakeList({400, 1000}, 20, 100);
  LogCapture log;
  rows.giveNoCells = true;
  list->ReloadData();
  EXPECT_THAT(list->ActiveCellViews(), IsEmpty());
  // No frame ran since the delegate was set, so these ten requests, one for each row that fits,
  // all come from the reload.
  EXPECT_EQ(rows.cellsAsked, 10);
  Frame();
  Frame();
  EXPECT_EQ(rows.cellsAsked, 10) << "an empty row is not asked for again while it stays in view";
  EXPECT_EQ(list->StartCellViewIndex(), 0) << "the empty rows still count as shown";

  auto bare = Template::Parse(R"({"name": "Bare", "components": [{"type": "Image"}]})", "Cells/Bare");
  // The template has no ListCellView, so there is nothing to return and the error names the
  // template.
  EXPECT_EQ(list->GetCellView(bare), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "Cells/Bare"));
  EXPECT_EQ(list->GetCellView(std::shared_ptr<const Template>()), nullptr);

  int completions = 0;
  // Valid rows are 0 to 19. A jump that cannot be made still runs its callback, at once, so code
  // waiting for it is not left hanging.
  list->JumpToDataIndex(20, 0, 0, true, Ease::Linear, 0.5f, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(list->isTweening());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "no row 20 of 20"));
}

TEST_F(RecyclingListViewTest, AListFromATemplateTakesItsSettingsBeforeItSetsItselfUp) {
  auto parsed = Template::Parse(R"({"name": "Shop", "rect": {"size": [800, 200]},
    "components": [
      {"type": "Image"},
      {"type": "ScrollRect", "viewport": "@Viewport:RectTransform", "content": "@Viewport/Content:RectTransform",
       "movementType": "Clamped", "decelerationRate": 0.2},
      {"type": "RecyclingListView", "scrollDirection": "Horizontal", "spacing": 12, "loop": true,
       "paddingLeft": 5, "snapping": true, "snapTweenTime": 0.1, "reduceSpeed": true}],
    "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                  "children": [{"name": "Content", "rect": {}}]}]})",
                                "UIPrefabs/Shop");
  ASSERT_TRUE(parsed);
  GameObject* shop = Instantiate(*parsed, canvas->gameObject());
  list = shop->GetComponent<RecyclingListView>();
  // The viewport stands in for the view here, since FromViewStart measures from it and the cells
  // live below it.
  view = RectOf(shop->Find("Viewport"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->scrollDirection(), ScrollDirection::Horizontal);
  EXPECT_FLOAT_EQ(list->spacing(), 12);
  EXPECT_TRUE(list->loop());
  EXPECT_TRUE(list->snapping);
  EXPECT_FLOAT_EQ(list->snapTweenTime, 0.1f);
  EXPECT_TRUE(list->reduceSpeed);
  EXPECT_EQ(list->container(), RectOf(shop->Find("Viewport/Content")));
  EXPECT_TRUE(list->scrollRect()->horizontal());
  EXPECT_FALSE(list->scrollRect()->vertical());
  EXPECT_FLOAT_EQ(list->scrollRect()->decelerationRate(), 0.2f);

  rows.sizes.assign(6, 200);
  list->SetDelegate(&rows);
  // No ReloadData call: this frame alone has to load the rows.
  Frame();
  EXPECT_EQ(list->scrollRect()->movementType(), MovementType::Unrestricted) << "a loop has no ends";
  ASSERT_EQ(list->StartDataIndex(), 0) << "a new delegate's rows show by the end of the frame";
  // The 5 is paddingLeft, so a looping list keeps its padding in front of the first row.
  EXPECT_NEAR(FromViewStart(list->ActiveCellViews().front()), 5, 1e-2f);
  list->SetLoop(false);
  EXPECT_EQ(list->scrollRect()->movementType(), MovementType::Clamped) << "and its own ends come back";
}

TEST_F(RecyclingListViewTest, AComponentDelegateIsLetGoWhenItIsDestroyed) {
  MakeList({400, 1000}, 20, 200);
  RowSource* source = GameObject::Create("Source")->AddComponent<RowSource>();
  source->rows = &rows;
  list->SetDelegate(source);
  list->ReloadData();
  ASSERT_EQ(list->ActiveCellViews().size(), 5u);
  // The list holds only a pointer to the delegate. Because this one is a component, the list can
  // tell that it is gone and drop the pointer, and a later reload then finds no rows.
  DestroyImmediate(source->gameObject());
  Frame();  // its memory goes at the end of the frame
  EXPECT_EQ(list->delegate(), nullptr);
  list->ReloadData();
  EXPECT_THAT(list->ActiveCellViews(), IsEmpty());
  EXPECT_EQ(list->NumberOfCells(), 0);
}

}  // namespace
}  // namespace eng::test
