// Renderers inside canvases: drawn above their canvas and clipped to it, on both the start and
// the enable path, and left alone outside canvases.
#include "ui/effects/SortOrder.h"

#include <gmock/gmock.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/ui/UiFrameworkFixture.h"

namespace quor::test {
namespace {

// MakeEffect records the renderers it creates in the members below, so a second call in the same
// test would replace what the checks look at. SortOrder itself is added by each test, since some
// have to set it up before it wakes.
class SortOrderTest : public UiFrameworkTest {
 protected:
  static eng::Canvas* MakeCanvas(int order) {
    eng::GameObject* object = eng::CreateUIObject("Canvas");
    eng::Canvas* canvas = object->AddComponent<eng::Canvas>();
    canvas->SetSortingOrder(order);
    object->AddComponent<eng::CanvasScaler>();
    return canvas;
  }
  // An effect with a particle system (with a shared trail material), an inactive trail and a
  // nested particle system.
  eng::GameObject* MakeEffect(eng::GameObject* parent) {
    eng::GameObject* fx = eng::CreateUIObject("Fx", parent);
    auto* rt = eng::RectOf(fx);
    // The effect covers only the middle half of its parent in each direction, so its own rectangle
    // cannot be mistaken for the canvas's in the clipping checks.
    rt->SetAnchorMin({0.25f, 0.25f});
    rt->SetAnchorMax({0.75f, 0.75f});
    particles = fx->AddComponent<eng::ParticleSystem>()->renderer();
    particles->SetTrailMaterial(sharedTrail);
    eng::GameObject* hidden = eng::GameObject::Create("Trail", fx);
    // The trail's object is inactive, so it is reached only by a search that includes inactive
    // children.
    hidden->SetActive(false);
    trail = hidden->AddComponent<eng::TrailRenderer>();
    nested = eng::GameObject::Create("Sparks", fx)->AddComponent<eng::ParticleSystem>()->renderer();
    return fx;
  }

  std::shared_ptr<eng::Material> sharedTrail = std::make_shared<eng::Material>();
  eng::ParticleSystemRenderer* particles = nullptr;
  eng::ParticleSystemRenderer* nested = nullptr;
  eng::TrailRenderer* trail = nullptr;
};

TEST_F(SortOrderTest, RenderersDrawAboveTheirCanvasAndParticlesAreClippedToIt) {
  eng::Canvas* canvas = MakeCanvas(20);
  eng::GameObject* fx = MakeEffect(canvas->gameObject());
  fx->AddComponent<SortOrder>();
  Step();
  // Renderers are drawn ten above their canvas: 20 + 10 = 30.
  for (const eng::Renderer* r : std::initializer_list<const eng::Renderer*>{particles, nested, trail})
    EXPECT_EQ(r->sortingOrder(), 30) << "inactive ones too";

  // The clip rectangle is the whole canvas, not the 540 x 960 units that the effect covers.
  const eng::Vector4 canvasRect{0, 0, 1080, 1920};
  for (eng::ParticleSystemRenderer* p : {particles, nested}) {
    EXPECT_EQ(p->material()->GetVector(SortOrder::kClipRect), canvasRect);
    EXPECT_TRUE(p->material()->IsKeywordEnabled(SortOrder::kClipKeyword));
  }
  ASSERT_TRUE(particles->trailMaterial());
  EXPECT_EQ(particles->trailMaterial()->GetVector(SortOrder::kClipRect), canvasRect);
  EXPECT_TRUE(particles->trailMaterial()->IsKeywordEnabled(SortOrder::kClipKeyword));
  // The values were written to a material of the renderer's own; writing them to the shared one
  // would clip everything else that uses it.
  EXPECT_FALSE(sharedTrail->HasProperty(SortOrder::kClipRect))
      << "other users of the trail material keep theirs";
}

TEST_F(SortOrderTest, EachEnableAppliesAgainOneFrameLater) {
  eng::Canvas* canvas = MakeCanvas(20);
  eng::GameObject* fx = MakeEffect(canvas->gameObject());
  fx->AddComponent<SortOrder>();
  Step();
  canvas->SetSortingOrder(40);
  fx->SetActive(false);
  fx->SetActive(true);
  // Enabling only queues the work, so the order still comes from the old canvas order; the next
  // step brings 40 + 10 = 50.
  EXPECT_EQ(particles->sortingOrder(), 30);
  Step();
  EXPECT_EQ(particles->sortingOrder(), 50);

  // Hidden again before its frame comes: the pending application is dropped.
  canvas->SetSortingOrder(60);
  fx->SetActive(false);
  fx->SetActive(true);
  fx->SetActive(false);
  // Had the pending application survived the hiding, the order would now be 60 + 10 = 70.
  Step(2);
  EXPECT_EQ(particles->sortingOrder(), 50);
}

TEST_F(SortOrderTest, WithoutACanvasNothingIsSortedOnEitherPath) {
  // With a null parent there is no canvas to find, so both the order and the material must stay
  // untouched.
  eng::GameObject* fx = MakeEffect(nullptr);
  auto* sort = fx->AddComponent<SortOrder>();
  Step(2);
  fx->SetActive(false);
  fx->SetActive(true);
  Step(2);
  EXPECT_EQ(particles->sortingOrder(), 0);
  EXPECT_FALSE(particles->material()->HasProperty(SortOrder::kClipRect));
  EXPECT_FALSE(sort->parentCanvas);

  // Enabled again once it sits in a canvas, it finds one.
  eng::Canvas* canvas = MakeCanvas(5);
  fx->SetParent(canvas->gameObject(), false);
  // Toggling the object runs the enable path, which looks for a canvas again after the earlier
  // search found none; the order becomes 5 + 10 = 15.
  fx->SetActive(false);
  fx->SetActive(true);
  Step();
  EXPECT_EQ(sort->parentCanvas.Get(), canvas);
  EXPECT_EQ(particles->sortingOrder(), 15);
}

TEST_F(SortOrderTest, ACanvasSetInTheTemplateIsUsedWithItsOwnRectangle) {
  eng::Canvas* root = MakeCanvas(0);
  eng::Canvas* chosen = MakeCanvas(7);
  eng::GameObject* fx = MakeEffect(root->gameObject());
  // The effect is kept inactive so that parentCanvas is set before SortOrder first wakes, as it
  // would be when read from a template.
  fx->SetActive(false);
  auto* sort = fx->AddComponent<SortOrder>();
  sort->parentCanvas = chosen;
  fx->SetActive(true);
  Step();
  // The chosen canvas gives 7 + 10 = 17; the root canvas that really holds the effect would have
  // given 10.
  EXPECT_EQ(particles->sortingOrder(), 17);
  EXPECT_EQ(sort->maskRect.Get(), eng::RectOf(chosen->gameObject()));
}

}  // namespace
}  // namespace quor::test
