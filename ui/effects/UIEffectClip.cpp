/*
 * Swaps the renderer's material for a stencil variant when the object lies under UI masks, and
 * hands the variant back on destruction. The mask depth is measured in Start alone, so a later
 * change of parents is not followed.
 */
#include "ui/effects/UIEffectClip.h"

#include "engine/kernel/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MaskUtilities.h"
#include "ui/effects/StencilMaterial.h"

void UIEffectClip::Start() {
  eng::Renderer* renderer = GetComponent<eng::Renderer>();
  if (!renderer) return;
  const std::shared_ptr<eng::Material> shared = renderer->sharedMaterial();
  const eng::Canvas* canvas = eng::MaskUtilities::FindRootSortOverrideCanvas(gameObject());
  const int depth =
      eng::MaskUtilities::GetStencilDepth(gameObject(), canvas ? canvas->gameObject() : nullptr);
  std::shared_ptr<eng::Material> material = shared;
  if (depth > 0) {
    // Each mask level is one stencil bit; the effect draws where all of them are set.
    const int bits = (1 << depth) - 1;
    // Depth 2 gives (1 << 2) - 1 = 3; Keep leaves the stencil as the masks wrote it.
    std::shared_ptr<eng::Material> stencil = StencilMaterial::Add(
        shared, bits, StencilMaterial::StencilOp::Keep, StencilMaterial::CompareFunction::Equal,
        StencilMaterial::ColorWriteMask::All, bits, 0);
    // On the first run there is no earlier variant and this passes null.
    StencilMaterial::Remove(m_stancilmaterial);
    m_stancilmaterial = stencil;
    material = m_stancilmaterial;
  }
  renderer->SetMaterial(material);
}

void UIEffectClip::OnDestroy() {
  StencilMaterial::Remove(m_stancilmaterial);
  m_stancilmaterial = nullptr;
}
