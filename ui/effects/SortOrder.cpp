/*
 * Sorts and clips the renderers below the object. Start applies at once and OnEnable through a
 * routine one frame later; both go through Apply, which first settles the canvas and rectangle in
 * FindCanvas.
 */
#include "ui/effects/SortOrder.h"

#include "engine/kernel/GameObject.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MaskUtilities.h"

bool SortOrder::FindCanvas() {
  if (!parentCanvas) {
    // A canvas found by this search also replaces the mask rectangle, so the two belong together.
    // With a canvas from the template, a set rectangle is kept and only a missing one is filled in
    // below.
    parentCanvas = eng::MaskUtilities::FindRootSortOverrideCanvas(gameObject());
    if (eng::Canvas* canvas = parentCanvas.Get()) maskRect = eng::RectOf(canvas->gameObject());
  }
  if (!maskRect)
    if (eng::Canvas* canvas = parentCanvas.Get()) maskRect = eng::RectOf(canvas->gameObject());
  return static_cast<bool>(parentCanvas);
}

void SortOrder::Start() {
  Apply();
}

void SortOrder::OnEnable() {
  StartRoutine(ApplyNextFrame());
}

void SortOrder::OnDisable() {
  // Drops a wait still pending, so an object disabled within that frame is not sorted afterwards.
  StopAllRoutines();
}

eng::Routine SortOrder::ApplyNextFrame() {
  co_await eng::NextFrame{};
  Apply();
}

eng::Vector4 SortOrder::ClipRect() const {
  const eng::RectTransform* rect = maskRect.Get();
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

void SortOrder::Apply() {
  // The start and the enable paths both end here: no canvas, no sorting.
  if (!FindCanvas()) return;
  // A canvas at order 20 puts every renderer below at 30.
  const int order = parentCanvas->sortingOrder() + kOrderAboveCanvas;
  for (eng::Renderer* renderer : gameObject()->GetComponentsInChildren<eng::Renderer>(true))
    renderer->SetSortingOrder(order);

  const eng::Vector4 clip = ClipRect();
  for (eng::ParticleSystemRenderer* particles :
       gameObject()->GetComponentsInChildren<eng::ParticleSystemRenderer>()) {
    const std::shared_ptr<eng::Material>& own = particles->material();
    own->SetVector(kClipRect, clip);
    own->EnableKeyword(kClipKeyword);
    if (const std::shared_ptr<eng::Material>& trail = particles->trailMaterial()) {
      // The trail material is shared; clip a copy of this system's own.
      std::shared_ptr<eng::Material> clipped = trail->Clone();
      clipped->SetVector(kClipRect, clip);
      clipped->EnableKeyword(kClipKeyword);
      particles->SetTrailMaterial(std::move(clipped));
    }
  }
}
