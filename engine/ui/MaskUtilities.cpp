/*
 * Answers both questions by walking up the parent chain, the canvas search from the object itself
 * and the mask count from its parent.
 */
#include "engine/ui/MaskUtilities.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"

namespace eng::MaskUtilities {

Canvas* FindRootSortOverrideCanvas(const GameObject* object) {
  Canvas* found = nullptr;
  for (const GameObject* o = object; o; o = o->parent())
    for (Canvas* c : o->GetComponents<Canvas>()) {
      if (!c->isActiveAndEnabled()) continue;
      // Overwritten at each step up, so without an override the topmost enabled canvas remains.
      found = c;
      if (c->overrideSorting()) return c;
    }
  return found;
}

int GetStencilDepth(const GameObject* object, const GameObject* stopAfter) {
  if (!object) return 0;
  int depth = 0;
  for (const GameObject* o = object->parent(); o; o = o->parent()) {
    for (const Mask* m : o->GetComponents<Mask>())
      if (m->MaskEnabled()) ++depth;
    if (o == stopAfter) break;
  }
  return depth;
}

}  // namespace eng::MaskUtilities
