/*
 * Decides whether a mask clips right now, from its own state and its object's graphics.
 */
#include "engine/ui/Mask.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Mask::MaskEnabled() const {
  if (!isActiveAndEnabled()) return false;
  for (const Graphic* g : gameObject()->GetComponents<Graphic>())
    if (g->enabled()) return true;
  return false;
}

}  // namespace eng
