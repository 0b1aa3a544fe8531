/*
 * Checks where layout groups put their children and how large they make them. A test creates a
 * group of known size, adds children with wanted sizes, runs a rebuild, and compares world
 * rectangles with figures worked out by hand. Setting a property alone moves nothing the tests
 * rely on, so the rebuild must come between the settings and the expectations. The last test needs
 * no rebuild and looks only at how competing size wishes on one object are settled.
 */
#include "engine/ui/LayoutGroup.h"

#include <gmock/gmock.h>

#include "UiFixture.h"

namespace eng::test {
namespace {

// Groups live in a root box whose lower-left corner is the world origin, so child corners read
// directly. y grows upwards: a child "from the top" has yMax = group height - offset.
class LayoutGroupTest : public UiTest {
 protected:
  RectTransform* Group(Vector2 size) { return Box("Group", nullptr, {0, 0}, size, {0, 0}, {0, 0}); }
  // Children start at 10 x 10, a size unlike the wanted ones, so a side that the group does not
  // control is easy to tell by its 10. The value -1 is passed for sizes a test leaves open.
  static RectTransform* Child(RectTransform* group, const std::string& name, float preferredW,
                              float preferredH, float flexibleW = -1, float minW = -1) {
    RectTransform* rt = Box(name, group->gameObject(), {0, 0}, {10, 10});
    LayoutElement* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(preferredW);
    e->SetPreferredHeight(preferredH);
    e->SetFlexibleWidth(flexibleW);
    e->SetMinWidth(minW);
    return rt;
  }
  // Built from corner 0, the lower left, and corner 2, the upper right. That describes the box
  // only while nothing above it is rotated, which holds for these tests.
  static Rect World(const RectTransform* rt) {
    const auto c = rt->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  static void ExpectRect(const RectTransform* rt, Rect expected) {
    const Rect r = World(rt);
    EXPECT_NEAR(r.x, expected.x, 1e-3f) << rt->gameObject()->name();
    EXPECT_NEAR(r.y, expected.y, 1e-3f) << rt->gameObject()->name();
    EXPECT_NEAR(r.width, expected.width, 1e-3f) << rt->gameObject()->name();
    EXPECT_NEAR(r.height, expected.height, 1e-3f) << rt->gameObject()->name();
  }
};

// The height is the rows plus two gaps plus the padding, 280 in all. From the top at 0, a ends at
// -20 - 100 = -120, b at -120 - 5 - 50 = -175 and c at -175 - 5 - 80 = -260. The inactive child
// takes neither its 999 nor a gap. The width is 600 less 10 on each side.
TEST_F(LayoutGroupTest, VerticalListWithAFitterGrowsToItsRows) {
  RectTransform* group = Group({600, 10});
  group->SetPivot({0, 1});  // grows downwards from its top edge at y = 0
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->SetPadding(10, 10, 20, 20);
  v->SetSpacing(5);
  v->SetChildControlWidth(true);
  v->SetChildControlHeight(true);
  v->SetChildForceExpandHeight(false);
  group->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
  RectTransform* a = Child(group, "a", -1, 100);
  RectTransform* b = Child(group, "b", -1, 50);
  RectTransform* hidden = Child(group, "hidden", -1, 999);
  hidden->gameObject()->SetActive(false);
  RectTransform* c = Child(group, "c", -1, 80);

  LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  EXPECT_NEAR(group->rect().height, 20 + 100 + 5 + 50 + 5 + 80 + 20, 1e-3f);
  ExpectRect(a, {10, -120, 580, 100});
  ExpectRect(b, {10, -175, 580, 50});
  ExpectRect(c, {10, -260, 580, 80});
}

// Preferred widths of 250 and two gaps of 10 leave 500 - 270 = 230, shared as 1 to 3. So b gets
// 100 + 57.5, c gets 50 + 172.5, and a, with no flexible width, stays at 100. c starts at 110 +
// 157.5 + 10 = 277.5.
TEST_F(LayoutGroupTest, RoomBeyondPreferredSizesGoesToFlexibleChildren) {
  RectTransform* group = Group({500, 40});
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetSpacing(10);
  h->SetChildControlWidth(true);
  h->SetChildControlHeight(true);
  h->SetChildForceExpandWidth(false);
  RectTransform* a = Child(group, "a", 100, 40);
  RectTransform* b = Child(group, "b", 100, 40, 1);
  RectTransform* c = Child(group, "c", 50, 40, 3);
  LayoutRebuilder::RebuildAll();
  // 230 units to spare, 57.5 per flexible unit.
  ExpectRect(a, {0, 0, 100, 40});
  ExpectRect(b, {110, 0, 157.5f, 40});
  ExpectRect(c, {277.5f, 0, 222.5f, 40});
}

// The children want 300 and need at least 100, with 200 there. That is half way between the two,
// so each gets 50 + 0.5 * (150 - 50) = 100. The height is not controlled: the boxes keep their 10
// instead of the wanted 40 and hang from the top, at y = 30.
TEST_F(LayoutGroupTest, TooLittleRoomShrinksChildrenTowardsTheirMinimum) {
  RectTransform* group = Group({200, 40});
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetChildControlWidth(true);
  h->SetChildForceExpandWidth(false);
  RectTransform* a = Child(group, "a", 150, 40, -1, 50);
  RectTransform* b = Child(group, "b", 150, 40, -1, 50);
  LayoutRebuilder::RebuildAll();
  // Heights are their own, at the top of the row.
  ExpectRect(a, {0, 30, 100, 10});
  ExpectRect(b, {100, 30, 100, 10});
}

// A negative gap lets children overlap: 120 + 120 - 20 = 220. The row starts at (500 - 220) / 2 =
// 140 and b at 140 + 120 - 20 = 240. Across the row each child is centred by its own height, at
// (100 - 60) / 2 = 20 and (100 - 40) / 2 = 30.
TEST_F(LayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndAreAligned) {
  RectTransform* group = Group({500, 100});
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->SetSpacing(-20);  // overlapping, as the resource bar's items
  h->SetChildForceExpandWidth(false);
  h->SetChildForceExpandHeight(false);
  h->SetChildAlignment(TextAnchor::MiddleCenter);
  RectTransform* a = Box("a", group->gameObject(), {0, 0}, {120, 60});
  RectTransform* b = Box("b", group->gameObject(), {0, 0}, {120, 40});
  LayoutRebuilder::RebuildAll();
  // 220 units wide together, centred in 500.
  ExpectRect(a, {140, 20, 120, 60});
  ExpectRect(b, {240, 30, 120, 40});
}

// Three cells with gaps need 320 of the 340 units and a fourth would not fit, so seven cells make
// three rows. Rows step down by 60 from y = 150. The ignored child keeps its place and takes no
// cell.
TEST_F(LayoutGroupTest, GridFillsRowsOfCellsThatFit) {
  RectTransform* group = Group({340, 200});
  auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 10});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i)
    cells.push_back(Box("c" + std::to_string(i), group->gameObject(), {0, 0}, {1, 1}));
  RectTransform* ignored = Box("ignored", group->gameObject(), {5, 5}, {1, 1}, {0, 0}, {0, 0});
  ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  LayoutRebuilder::RebuildAll();
  ExpectRect(cells[0], {0, 150, 100, 50});
  ExpectRect(cells[2], {220, 150, 100, 50});
  ExpectRect(cells[3], {0, 90, 100, 50});
  ExpectRect(cells[6], {0, 30, 100, 50});
  ExpectRect(ignored, {5, 5, 1, 1});
  EXPECT_NEAR(LayoutUtility::GetPreferredHeight(*group), 3 * 50 + 2 * 10, 1e-3f);

  // The fixed count wins over the width, which has room for three. Two columns are 210 wide and
  // begin at 340 - 210 = 130. The start corner sets the filling direction, so cell 0 is on the
  // right; the alignment pushes the block there. Seven cells now need four rows, or 230 units, and
  // the last row ends at -30, below the group.
  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetStartCorner(GridCorner::UpperRight);
  grid->SetChildAlignment(TextAnchor::UpperRight);
  LayoutRebuilder::RebuildAll();
  // Two columns against the right edge, filled from the right.
  ExpectRect(cells[0], {240, 150, 100, 50});
  ExpectRect(cells[1], {130, 150, 100, 50});
  ExpectRect(cells[6], {240, -30, 100, 50});
}

// The image offers the 64 of its sprite, and a LayoutElement with a value set takes precedence
// over it. The result is the larger of preferred and minimum, so 20 with a minimum of 30 gives 30.
// Disabled, the element drops out and the image decides again.
TEST_F(LayoutGroupTest, TheHighestPriorityElementDecidesASize) {
  RectTransform* rt = Group({10, 10});
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(std::make_shared<Sprite>("icon", std::make_shared<Texture>("atlas", 64, 32)));
  LayoutElement* element = rt->gameObject()->AddComponent<LayoutElement>();
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), 64) << "an unset element has no say";
  element->SetPreferredWidth(20);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), 20);
  element->SetMinWidth(30);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), 30) << "never below the minimum";
  element->SetEnabled(false);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rt), 64);
}

}  // namespace
}  // namespace eng::test
