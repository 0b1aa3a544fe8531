/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size into a box in the
 * world, and how it reads the same box back as offsets, local position and rect. A table of cases
 * covers the forward calculation, and single tests cover changes afterwards: a resized, turned or
 * scaled parent, a new parent, and setters that work from an edge. Expected values are plain
 * numbers because the parent box starts at the world origin. A short test at the end checks that
 * ObjectPlacement takes its positions from the same transform.
 */
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/ObjectPlacement.h"

namespace eng::test {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
  EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Compares corner by corner, so a box that covers the same area but is turned or mirrored fails
// too. The order is lower left, upper left, upper right, lower right.
void ExpectSameCorners(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
  for (int i = 0; i < 4; ++i) ExpectNear(a[i], b[i], "corner " + std::to_string(i));
}

// A parent box of 400 x 200 whose lower-left corner is the world origin: world coordinates are
// then the parent's own, and anchor points are easy to read off.
class RectTransformTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    parent = Box("Parent", nullptr, {0, 0}, {400, 200}, {0, 0}, {0, 0});
  }
  // Leaves the transform as CreateUIObject made it. Tests that set no anchors rely on these being
  // in the middle of the parent, at (200, 100).
  RectTransform* Child(const std::string& name = "Child") {
    return RectOf(CreateUIObject(name, parent->gameObject()));
  }
  RectTransform* parent = nullptr;
};

// The first five vectors are what is set on the transform, the last two are the corners expected
// from it in a parent of 400 x 200.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Vector2 bottomLeft, topRight;  // world corners
};

class RectLayoutTest : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

// The pivot lands on the anchor point plus the position, and the box spreads around it. For
// "Centred" that is (200, 100) + (10, 20) = (210, 120), and a size of 100 x 50 around it gives
// (160, 95) to (260, 145).
TEST_P(RectLayoutTest, AnchorsPivotAndSizePlaceTheBox) {
  const LayoutCase& c = GetParam();
  RectTransform* rt = Child();
  rt->SetAnchorMin(c.anchorMin);
  rt->SetAnchorMax(c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetAnchoredPosition(c.position);
  rt->SetSizeDelta(c.size);

  const auto corners = rt->GetWorldCorners();
  ExpectNear(corners[0], Vector3(c.bottomLeft), "bottom-left");
  ExpectNear(corners[1], Vector3(c.bottomLeft.x, c.topRight.y), "top-left");
  ExpectNear(corners[2], Vector3(c.topRight), "top-right");
  ExpectNear(corners[3], Vector3(c.topRight.x, c.bottomLeft.y), "bottom-right");

  // Taken from the expected corners and not from c.size, because with stretched anchors the size
  // set is only a difference to the parent's span.
  const Vector2 size = c.topRight - c.bottomLeft;
  const Rect r = rt->rect();
  EXPECT_NEAR(r.width, size.x, kEps);
  EXPECT_NEAR(r.height, size.y, kEps);
  EXPECT_NEAR(r.x, -c.pivot.x * size.x, kEps) << "the rect is around the pivot";
  EXPECT_NEAR(r.y, -c.pivot.y * size.y, kEps);

  // Offsets are the corners measured from their anchors.
  const Vector2 parentSize(400, 200);
  const Vector2 minAnchorPoint(c.anchorMin.x * parentSize.x, c.anchorMin.y * parentSize.y);
  const Vector2 maxAnchorPoint(c.anchorMax.x * parentSize.x, c.anchorMax.y * parentSize.y);
  // For "Centred" both anchors are at (200, 100), so offsetMin is (160, 95) - (200, 100) = (-40,
  // -5) and offsetMax is (60, 45).
  ExpectNear(Vector3(rt->offsetMin()), Vector3(c.bottomLeft - minAnchorPoint), "offsetMin");
  ExpectNear(Vector3(rt->offsetMax()), Vector3(c.topRight - maxAnchorPoint), "offsetMax");
}

// With anchors apart, the span between them is added to the size. "PartialStretch" has anchors at
// x = 100 and 300 and a size of 10, hence 210 units from 95 to 305. "BottomPivotAtTopAnchor"
// reaches y = 300 although the parent ends at 200: a box is not held inside its parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {160, 95}, {260, 145}},
        LayoutCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 40}, {5, 5}, {35, 45}},
        LayoutCase{
            "TopRightPivotTopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {340, 140}, {390, 190}},
        LayoutCase{"BottomPivotAtTopAnchor",
                   {0.5f, 1},
                   {0.5f, 1},
                   {0.5f, 0},
                   {0, -100},
                   {268, 200},
                   {66, 100},
                   {334, 300}},
        LayoutCase{
            "StretchBothWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {390, 180}},
        LayoutCase{
            "StretchWidthOnly", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, -30}, {0, 60}, {0, 70}, {400, 130}},
        LayoutCase{"StretchMovedByPosition", {0, 0}, {1, 1}, {0, 1}, {15, -5}, {0, 0}, {15, -5}, {415, 195}},
        LayoutCase{
            "PartialStretch", {0.25f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 0}, {95, 0}, {305, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
  RectTransform* rt = Child();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0, 1});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  auto corners = rt->GetWorldCorners();
  ExpectNear(corners[0], {10, 20}, "bottom-left");
  ExpectNear(corners[2], {370, 160}, "top-right");

  // The pivot is on the top edge, so moving that edge has to change the anchored position along
  // with the size. If only the size changed, the box would grow away from the pivot and the
  // lower-left corner would move.
  rt->SetOffsetMax({0, 0});
  corners = rt->GetWorldCorners();
  ExpectNear(corners[0], {10, 20}, "bottom-left stays");
  ExpectNear(corners[2], {400, 200}, "top-right follows");
  EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
}

// The child is not touched after the parent grows. Its rect must come out of the parent's current
// size: 1000 - 20 = 980 and 500 - 20 = 480.
TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
  RectTransform* rt = Child();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({-20, -20});
  parent->SetSizeDelta({1000, 500});
  EXPECT_NEAR(rt->rect().width, 980, kEps);
  EXPECT_NEAR(rt->rect().height, 480, kEps);
}

// The anchored position counts from the anchor in the middle, the local position from the parent's
// pivot in the corner. They differ by (200, 100): (10, 20) becomes (210, 120), and a local (0, 0)
// reads back as (-200, -100).
TEST_F(RectTransformTest, LocalPositionAndDepthAreTheAnchoredPivot) {
  RectTransform* rt = Child();
  rt->SetAnchoredPosition({10, 20});
  rt->SetLocalZ(-5);
  ExpectNear(rt->localPosition(), {210, 120, -5}, "local");
  ExpectNear(rt->position(), {210, 120, -5}, "world, as the parent sits at the origin");

  rt->SetLocalPosition({0, 0, 3});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-200, -100))
      << "setting the position moves the anchored position";
  EXPECT_FLOAT_EQ(rt->localZ(), 3);
}

TEST_F(RectTransformTest, ParentScaleAndRotationCarryToChildren) {
  parent->SetLocalEulerZ(90);
  parent->SetLocalScale({2, 2, 1});
  RectTransform* rt = Child();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetAnchoredPosition({50, 0});
  // Scale first gives (100, 0), and the quarter turn then takes it to (0, 100).
  ExpectNear(rt->position(), {0, 100, 0}, "50 units along the parent's x, turned to world y and doubled");
  EXPECT_NEAR(rt->eulerZ(), 90, kEps);
  ExpectNear(rt->lossyScale(), {2, 2, 1}, "scale");
  const Vector3 back = rt->InverseTransformPoint(rt->position());
  ExpectNear(back, {0, 0, 0}, "the pivot is the local origin");
}

TEST_F(RectTransformTest, SetParentKeepingWorldPlacementKeepsTheCorners) {
  RectTransform* from = Box("From", nullptr, {100, 50}, {300, 300}, {0, 0}, {0, 0});
  from->SetLocalEulerZ(30);
  from->SetLocalScale({1.5f, 1.5f, 1});
  RectTransform* rt = Box("Item", from->gameObject(), {20, 40}, {80, 60}, {0.5f, 0.5f}, {0.5f, 0});
  rt->SetLocalZ(4);
  // Has to be read before SetParent, since corners are worked out from the current parents.
  // Position, depth, a turn of 30 degrees and a scale of 1.5 all have to survive the move to a
  // parent that has none of them.
  const auto before = rt->GetWorldCorners();

  rt->gameObject()->SetParent(parent->gameObject(), true);
  EXPECT_EQ(rt->gameObject()->parent(), parent->gameObject());
  ExpectSameCorners(rt->GetWorldCorners(), before);
  EXPECT_EQ(rt->sizeDelta(), Vector2(80, 60)) << "the box keeps its size; scale makes up the difference";
  ExpectNear(rt->lossyScale(), {1.5f, 1.5f, 1}, "scale");
}

// The counterpart of the test above: the numbers stay and the box moves. The new anchor point is
// (200, 100), so (20, 40) lands at (220, 140), and the old parent's scale of 3 no longer counts.
TEST_F(RectTransformTest, SetParentWithoutKeepingWorldKeepsTheLocalValues) {
  RectTransform* from = Box("From", nullptr, {100, 50}, {300, 300}, {0, 0}, {0, 0});
  from->SetLocalScale({3, 3, 1});
  RectTransform* rt = Box("Item", from->gameObject(), {20, 40}, {80, 60});
  rt->SetLocalZ(4);

  rt->gameObject()->SetParent(parent->gameObject(), false);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(20, 40));
  EXPECT_EQ(rt->sizeDelta(), Vector2(80, 60));
  EXPECT_FLOAT_EQ(rt->localZ(), 4);
  ExpectNear(rt->position(), {220, 140, 4}, "placed by the new parent");
}

// Plain comes from GameObject::Create and has no RectTransform. The search for a parent box passes
// over it, so Inner stretches to the 400 units of the box above.
TEST_F(RectTransformTest, ObjectWithoutABoxTakesItsParentsBox) {
  GameObject* plain = GameObject::Create("Plain", parent->gameObject());
  RectTransform* rt = RectOf(CreateUIObject("Inner", plain));
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  EXPECT_EQ(rt->parentRect(), parent);
  EXPECT_NEAR(rt->rect().width, 400, kEps);
}

// Each call settles one axis and leaves the other as it is. Top with 10 and 50 gives y from 140 to
// 190, Left with 20 and 100 gives x from 20 to 120. The pivot in the middle shows that the inset
// is measured to the edge of the box and not to its pivot.
TEST_F(RectTransformTest, InsetFromAnEdgeAnchorsToThatEdge) {
  RectTransform* rt = Child();
  rt->SetPivot({0.5f, 0.5f});
  rt->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 50);
  rt->SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 100);
  const auto corners = rt->GetWorldCorners();
  ExpectNear(corners[1], {20, 190}, "top-left sits 20 from the left, 10 from the top");
  ExpectNear(corners[3], {120, 140}, "bottom-right");

  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 60);
  EXPECT_NEAR(rt->rect().width, 60, kEps);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

class RenderPlacementTest : public UiTest {};

TEST_F(RenderPlacementTest, RenderersInsideTheUiAreAtTheirRectBoxesPlace) {
  Canvas* canvas = MakeCanvas();
  GameObject* emitter = CreateUIObject("Emitter", canvas->gameObject());
  RectOf(emitter)->SetAnchoredPosition({120, -340});
  const Vector3 expected = RectOf(emitter)->position();
  // Guards the next comparison: if both sides were zero, it would pass without showing that the
  // position came from the transform.
  EXPECT_NE(expected, Vector3::zero());
  EXPECT_EQ(ObjectPlacement::WorldPosition(*emitter), expected);
  // An object without a RectTransform has no place of its own to report, and the answer is the
  // origin.
  EXPECT_EQ(ObjectPlacement::WorldPosition(*GameObject::Create("NoRect")), Vector3::zero());
}

}  // namespace
}  // namespace eng::test
