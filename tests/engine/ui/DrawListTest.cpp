/*
 * Checks which elements BuildDrawList returns, in what order, and with what alpha and clip
 * rectangle. A test builds a tree of canvases, graphics and renderers, calls BuildDrawList, and
 * turns the result into object names, so one comparison covers both who is in the list and where.
 * After a change to a renderer or a mask the tests build the list anew, since they expect the
 * change only in the next result. The last test leaves the list aside and asks MaskUtilities
 * directly about stencil depth and sorting canvases.
 */
#include "engine/ui/DrawList.h"

#include <gmock/gmock.h>

#include "UiFixture.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// Keeps the order of the list and leaves nothing out, so an ElementsAre on the result fails for a
// missing, extra or misplaced element alike. Object names must be unique within a test for a
// failure to be readable.
std::vector<std::string> Names(const std::vector<UiElement>& list) {
  std::vector<std::string> names;
  for (const UiElement& e : list) names.push_back(e.component()->gameObject()->name());
  return names;
}

class DrawListTest : public UiTest {
 protected:
  // An image filling its parent, so that nothing is clipped away by accident.
  static Image* Fill(const std::string& name, GameObject* parent) {
    RectTransform* rt = RectOf(CreateUIObject(name, parent));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    return rt->gameObject()->AddComponent<Image>();
  }
  // A canvas below another object, stretched over its parent like Fill. Layer and order are set
  // even when override is false, which lets a test show that they are then ignored.
  static Canvas* Nested(const std::string& name, GameObject* parent, std::string_view layer, int order,
                        bool override) {
    RectTransform* rt = RectOf(CreateUIObject(name, parent));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    Canvas* c = rt->gameObject()->AddComponent<Canvas>();
    c->SetSortingLayerName(std::string(layer));
    c->SetSortingOrder(order);
    c->SetOverrideSorting(override);
    return c;
  }
};

// Popup is created first but listed last, because the layer is compared before the order. Front
// and SameOrder tie on Default/5, so creation order decides and the whole tree of Front comes
// before same.1. Within a canvas the walk is depth first: front.child follows its parent and
// precedes front.sibling.
TEST_F(DrawListTest, SortsByLayerThenOrderThenHierarchy) {
  Canvas* popup = MakeCanvas("Popup", "Popup", 0);
  Canvas* front = MakeCanvas("Front", "Default", 5);
  Canvas* back = MakeCanvas("Back", "Default", -1);
  Canvas* sameOrder = MakeCanvas("SameOrder", "Default", 5);
  Fill("popup.1", popup->gameObject());
  Image* parent = Fill("front.parent", front->gameObject());
  Fill("front.child", parent->gameObject());
  Fill("front.sibling", front->gameObject());
  Fill("back.1", back->gameObject());
  Fill("same.1", sameOrder->gameObject());

  EXPECT_THAT(Names(BuildDrawList()),
              ElementsAre("back.1", "front.parent", "front.child", "front.sibling", "same.1", "popup.1"));
}

// Plain does not override, so its Guide/100 counts for nothing and plain.1 stays at its place in
// the hierarchy, between main.1 and main.2. Below overrides with Default/-1 and so drops under its
// own root at Default/0. Deep leaves Overlay's Popup layer for SubWindow, where its order 9 puts
// it after sub.1 with order 0.
TEST_F(DrawListTest, NestedCanvasesSortWithTheirRootUnlessTheyOverride) {
  Canvas* main = MakeCanvas("Main", "Default", 0);
  Fill("main.1", main->gameObject());
  Canvas* overlay = Nested("Overlay", main->gameObject(), "Popup", 3, true);
  Fill("overlay.1", overlay->gameObject());
  Canvas* plain = Nested("Plain", main->gameObject(), "Guide", 100, false);
  Fill("plain.1", plain->gameObject());
  Canvas* below = Nested("Below", main->gameObject(), "Default", -1, true);
  Fill("below.1", below->gameObject());
  Fill("main.2", main->gameObject());
  Canvas* sub = MakeCanvas("Sub", "SubWindow", 0);
  Fill("sub.1", sub->gameObject());
  // An overriding canvas inside an overriding canvas keeps its own sorting.
  Canvas* deep = Nested("Deep", overlay->gameObject(), "SubWindow", 9, true);
  Fill("deep.1", deep->gameObject());

  EXPECT_THAT(Names(BuildDrawList()),
              ElementsAre("below.1", "main.1", "plain.1", "main.2", "sub.1", "deep.1", "overlay.1"));
}

TEST_F(DrawListTest, OnlyActiveEnabledGraphicsOnEnabledCanvasesCount) {
  Canvas* canvas = MakeCanvas("Main");
  Fill("shown", canvas->gameObject());
  Fill("hidden", canvas->gameObject())->gameObject()->SetActive(false);
  Fill("disabled", canvas->gameObject())->SetEnabled(false);
  Image* underHidden = Fill("underHidden", Fill("hiddenParent", canvas->gameObject())->gameObject());
  // Only the parent is switched off; underHidden stays active itself. Neither name may appear in
  // the list, so activity has to be judged along the whole chain of parents and not by the
  // object's own flag.
  underHidden->gameObject()->parent()->SetActive(false);
  // A disabled nested canvas hands its graphics to the canvas above.
  Canvas* off = Nested("Off", canvas->gameObject(), "Popup", 1, true);
  off->SetEnabled(false);
  Fill("inOff", off->gameObject());
  Fill("outside", nullptr);  // no canvas at all
  // Unlike Off, Dark has no canvas above it that could take over its graphics, so inDark is
  // dropped.
  Canvas* dark = MakeCanvas("Dark", "Popup", 0);
  Fill("inDark", dark->gameObject());
  dark->SetEnabled(false);

  EXPECT_THAT(Names(BuildDrawList()), ElementsAre("shown", "inOff"));
}

// The TextMesh sits below Main, yet sorts by its own values. With Default/10 it follows main.1 at
// Default/0 but stays under the Popup layer; moved to Guide it passes popup.1 although no order
// has changed.
TEST_F(DrawListTest, RenderersSortWithTheirOwnLayerAndOrder) {
  Canvas* main = MakeCanvas("Main", "Default", 0);
  Canvas* popup = MakeCanvas("Popup", "Popup", 0);
  Fill("main.1", main->gameObject());
  Fill("popup.1", popup->gameObject());
  TextMesh* effect = CreateUIObject("effect", main->gameObject())->AddComponent<TextMesh>();
  effect->SetText("x");
  effect->SetSortingLayerName("Default");
  effect->SetSortingOrder(10);

  EXPECT_THAT(Names(BuildDrawList()), ElementsAre("main.1", "effect", "popup.1"));
  effect->SetSortingLayerName("Guide");
  EXPECT_THAT(Names(BuildDrawList()), ElementsAre("main.1", "popup.1", "effect"));
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas();
  Image* outer = Fill("outer", canvas->gameObject());
  outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* inner = Fill("inner", outer->gameObject());
  inner->SetAlpha(0.5f);
  inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
  Image* fresh = Fill("fresh", inner->gameObject());
  CanvasGroup* restart = fresh->gameObject()->AddComponent<CanvasGroup>();
  restart->SetIgnoreParentGroups(true);
  restart->SetAlpha(0.9f);
  Image* gone = Fill("gone", canvas->gameObject());
  // Two ways to become invisible: gone has a group with alpha 0, while clear below has no group
  // and a graphic with alpha 0. Both must be missing from the list.
  gone->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  Fill("clear", canvas->gameObject())->SetAlpha(0);

  const auto list = BuildDrawList();
  // An ASSERT and not an EXPECT, because the lines below index the list and would read past its
  // end if an element were missing.
  ASSERT_THAT(Names(list), ElementsAre("outer", "inner", "fresh")) << "nothing is drawn without alpha";
  EXPECT_FLOAT_EQ(list[0].alpha(), 0.5f);
  EXPECT_FLOAT_EQ(list[1].alpha(), 0.5f * 0.5f * 0.8f);
  EXPECT_FLOAT_EQ(list[2].alpha(), 0.9f) << "a group that ignores its parents starts afresh";
  // Asks for the group state directly, without a graphic's alpha in the product, so a failure here
  // points at the groups and not at the draw list.
  EXPECT_FLOAT_EQ(CanvasGroup::StateOf(fresh->gameObject()).alpha, 0.9f);
}

TEST_F(DrawListTest, MasksClipTheirChildren) {
  Canvas* canvas = MakeCanvas();  // 1080 x 1920 units on the 1080 x 1920 screen: units are pixels
  Image* window = ImageBox("window", canvas->gameObject(), {0, 0}, {200, 100});
  // Hiding the mask graphic removes window from the list but not its effect: inside must still
  // carry window's clip rectangle.
  window->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  ImageBox("inside", window->gameObject(), {0, 0}, {50, 50});
  // Centred 400 units to the right, this box spans x from 915 to 965, while window ends at 640.
  // Nothing of it is left after clipping, so it is not listed at all.
  ImageBox("away", window->gameObject(), {400, 0}, {50, 50});
  // This box has no graphic. A RectMask2D clips without one, whereas a Mask needs one, as
  // AMaskNeedsAGraphic shows.
  RectTransform* list = Box("list", canvas->gameObject(), {0, 300}, {100, 100});
  list->gameObject()->AddComponent<RectMask2D>();
  Image* row = ImageBox("row", list->gameObject(), {30, 0}, {100, 20});

  const auto drawn = BuildDrawList();
  ASSERT_THAT(Names(drawn), ElementsAre("inside", "row"))
      << "the hidden mask graphic and a child clipped away entirely are left out";
  ASSERT_TRUE(drawn[0].clip.has_value());
  // window is 200 x 100 around (540, 960), so its lower-left corner is (540 - 100, 960 - 50) =
  // (440, 910).
  EXPECT_EQ(*drawn[0].clip, Rect(440, 910, 200, 100));
  // list is 100 x 100 around (540, 1260), which gives the corner (490, 1210). The row reaches from
  // x = 520 to 620 and sticks out 30 past the list's right edge at 590; the clip rectangle is the
  // mask's own box and does not shrink to the row.
  EXPECT_EQ(*drawn[1].clip, Rect(490, 1210, 100, 100));
  EXPECT_EQ(drawn[1].world.Bounds(drawn[1].rect), Rect(520, 1250, 100, 20)) << "its own box is not cut";
  EXPECT_EQ(row->rectTransform()->GetWorldCorners()[0], Vector3(520, 1250, 0));

  window->GetComponent<Mask>()->SetShowMaskGraphic(true);
  EXPECT_THAT(Names(BuildDrawList()), ElementsAre("window", "inside", "row"));
}

// The child is 500 units wide in a box of 10, so a working mask would have to set a clip. Without
// a graphic beside it the Mask does nothing, and the child is drawn with no clip.
TEST_F(DrawListTest, AMaskNeedsAGraphic) {
  Canvas* canvas = MakeCanvas();
  RectTransform* bare = Box("bare", canvas->gameObject(), {0, 0}, {10, 10});
  bare->gameObject()->AddComponent<Mask>();
  ImageBox("child", bare->gameObject(), {0, 0}, {500, 500});
  const auto drawn = BuildDrawList();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FALSE(drawn[0].clip.has_value());
}

// Depth is counted from the leaf upwards. With no stop both masks count, giving 2. With inner as
// the stop, inner itself still counts and outer does not, giving 1. A disabled mask is passed over
// without ending the walk, so outer alone then gives 1.
TEST_F(DrawListTest, StencilDepthCountsEnabledMasksUpToTheStop) {
  Canvas* canvas = MakeCanvas();
  Image* outer = ImageBox("outer", canvas->gameObject(), {0, 0}, {10, 10});
  outer->gameObject()->AddComponent<Mask>();
  Image* inner = ImageBox("inner", outer->gameObject(), {0, 0}, {10, 10});
  inner->gameObject()->AddComponent<Mask>();
  GameObject* leaf = CreateUIObject("leaf", inner->gameObject());
  EXPECT_EQ(MaskUtilities::GetStencilDepth(leaf, nullptr), 2);
  EXPECT_EQ(MaskUtilities::GetStencilDepth(leaf, inner->gameObject()), 1);
  inner->GetComponent<Mask>()->SetEnabled(false);
  EXPECT_EQ(MaskUtilities::GetStencilDepth(leaf, nullptr), 1);

  // The canvas is added without an override first: a nested canvas becomes the sorting root for
  // the leaf only once it overrides, and until then the search goes on to the top.
  Canvas* overlay = inner->gameObject()->AddComponent<Canvas>();
  EXPECT_EQ(MaskUtilities::FindRootSortOverrideCanvas(leaf), canvas) << "no override: the root canvas";
  overlay->SetOverrideSorting(true);
  EXPECT_EQ(MaskUtilities::FindRootSortOverrideCanvas(leaf), overlay);
}

}  // namespace
}  // namespace eng::test
