// Effects inside UI masks drawing through a stencil variant of their material.
#include "ui/effects/UIEffectClip.h"

#include <gmock/gmock.h>

#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/effects/StencilMaterial.h"

namespace quor::test {
namespace {

class UIEffectClipTest : public UiFrameworkTest {
 protected:
  // The result serves as the parent of the next box or of the effect, so each call in a chain adds
  // one mask above whatever is created below it.
  static eng::GameObject* MaskBox(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* box = eng::CreateUIObject(name, parent);
    box->AddComponent<eng::Image>();
    box->AddComponent<eng::Mask>();
    return box;
  }
};

TEST_F(UIEffectClipTest, TheStencilMatchesTheDepthOfTheMasksAbove) {
  struct Case {
    int masks;
    int reference;
  };
  // One low bit is set for each mask above the effect, (1 << masks) - 1: one mask gives 1, two
  // give 0b11 = 3, three give 0b111 = 7. Without a mask the material is not swapped, so that case
  // has no stencil value to compare.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.masks);
    eng::GameObject* canvas = eng::CreateUIObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* parent = canvas;
    for (int i = 0; i < c.masks; ++i) parent = MaskBox("Mask" + std::to_string(i), parent);
    eng::GameObject* fx = eng::GameObject::Create("Fx", parent);
    auto* renderer = fx->AddComponent<eng::TrailRenderer>();
    const auto shared = std::make_shared<eng::Material>("Particles/Additive");
    renderer->SetSharedMaterial(shared);
    auto* clip = fx->AddComponent<UIEffectClip>();
    Step();

    if (c.masks == 0) {
      EXPECT_EQ(renderer->sharedMaterial(), shared) << "outside masks the shared material stays";
      EXPECT_EQ(clip->m_stancilmaterial, nullptr);
    } else {
      const std::shared_ptr<eng::Material> m = renderer->sharedMaterial();
      ASSERT_NE(m, shared);
      EXPECT_EQ(m, clip->m_stancilmaterial);
      EXPECT_EQ(m->shaderName(), "Particles/Additive");
      EXPECT_EQ(m->GetFloat(StencilMaterial::kStencil), c.reference);
      // With the read mask equal to the reference, the stencil test looks at just the bits of the
      // masks above: at depth 2 a pixel holding 7 still passes, since 7 & 3 = 3.
      EXPECT_EQ(m->GetFloat(StencilMaterial::kStencilReadMask), c.reference);
      // A write mask of 0 keeps the effect from changing the stencil bits that other UI under the
      // same masks is tested against.
      EXPECT_EQ(m->GetFloat(StencilMaterial::kStencilWriteMask), 0);
      EXPECT_EQ(m->GetFloat(StencilMaterial::kStencilComp), 3) << "equal";
      EXPECT_EQ(m->GetFloat(StencilMaterial::kStencilOp), 0) << "keep";
      EXPECT_EQ(m->GetFloat(StencilMaterial::kColorMask), 15);
      // The stencil values belong to a separate material: written into the shared one, they would
      // reach every renderer that uses it, inside a mask or not.
      EXPECT_FALSE(shared->HasProperty(StencilMaterial::kStencil));
    }
    // The count of variants outlives a single case, so each canvas is torn down before the next
    // case starts.
    eng::DestroyImmediate(canvas);
    EXPECT_EQ(StencilMaterial::Count(), 0u) << "the variant goes with its last user";
  }
}

TEST_F(UIEffectClipTest, EffectsOfOneMaterialAtOneDepthShareTheirVariant) {
  eng::GameObject* canvas = eng::CreateUIObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* mask = MaskBox("Mask", canvas);
  const auto shared = std::make_shared<eng::Material>();
  std::vector<eng::TrailRenderer*> renderers;
  for (const char* name : {"A", "B"}) {
    eng::GameObject* fx = eng::GameObject::Create(name, mask);
    renderers.push_back(fx->AddComponent<eng::TrailRenderer>());
    renderers.back()->SetSharedMaterial(shared);
    fx->AddComponent<UIEffectClip>();
  }
  Step();
  EXPECT_EQ(renderers[0]->sharedMaterial(), renderers[1]->sharedMaterial());
  EXPECT_EQ(StencilMaterial::Count(), 1u);
  // Child 0 is the effect made first, "A". Its end must release one use of the variant and no
  // more, because "B" still draws with it.
  eng::DestroyImmediate(mask->GetChild(0));
  EXPECT_EQ(StencilMaterial::Count(), 1u) << "still used by the other";
  eng::DestroyImmediate(canvas);
  EXPECT_EQ(StencilMaterial::Count(), 0u);
}

}  // namespace
}  // namespace quor::test
