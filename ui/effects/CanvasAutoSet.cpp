/*
 * On start, copies the sorting of the canvas above to the object's own canvas.
 */
#include "ui/effects/CanvasAutoSet.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"

void CanvasAutoSet::Start() {
  // Starting at the parent keeps this object's own canvas out of the search.
  const eng::GameObject* parent = gameObject()->parent();
  const eng::Canvas* above = parent ? parent->GetComponentInParent<eng::Canvas>() : nullptr;
  eng::Canvas* own = GetComponent<eng::Canvas>();
  if (!above || !own) return;
  own->SetSortingLayerName(above->sortingLayerName());
  own->SetSortingOrder(above->sortingOrder() + (NeedAdd ? 1 : 0));
}
