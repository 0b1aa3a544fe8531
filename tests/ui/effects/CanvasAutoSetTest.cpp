// A nested canvas taking the layer and order of the canvas above its parent.
#include "ui/effects/CanvasAutoSet.h"

#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFrameworkFixture.h"

namespace quor::test {
namespace {

using CanvasAutoSetTest = UiFrameworkTest;

TEST_F(CanvasAutoSetTest, TheOwnCanvasTakesTheParentsLayerAtTheSameOrderOrOneAbove) {
  struct Case {
    bool needAdd;
    bool underCanvas;
    const char* layer;
    int order;
  };
  // The canvas above has order 3: NeedAdd gives 3 + 1 = 4, without it the order is 3. With no
  // canvas above, the object keeps its own "Guide" and 9 even though NeedAdd is set.
  const Case cases[] = {{true, true, "Popup", 4}, {false, true, "Popup", 3}, {true, false, "Guide", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.needAdd ? "add" : "same") + (c.underCanvas ? "" : ", no canvas above"));
    eng::GameObject* top = eng::CreateUIObject("Top");
    if (c.underCanvas) {
      auto* canvas = top->AddComponent<eng::Canvas>();
      canvas->SetSortingLayerName("Popup");
      canvas->SetSortingOrder(3);
    }
    // Holder has no canvas, so the search has to go on past the direct parent to reach Top.
    eng::GameObject* object = eng::CreateUIObject("Nested", eng::CreateUIObject("Holder", top));
    auto* own = object->AddComponent<eng::Canvas>();
    // The nested canvas starts with values that differ from Top's, so a match can only come from
    // CanvasAutoSet.
    own->SetOverrideSorting(true);
    own->SetSortingLayerName("Guide");
    own->SetSortingOrder(9);
    object->AddComponent<CanvasAutoSet>()->NeedAdd = c.needAdd;
    Step();
    EXPECT_EQ(own->sortingLayerName(), c.layer);
    EXPECT_EQ(own->sortingOrder(), c.order);
    eng::DestroyImmediate(top);
  }
}

}  // namespace
}  // namespace quor::test
