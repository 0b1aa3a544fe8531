/*
 * Finds a graphic's box and canvas by climbing from its own object through the parents, giving
 * null past the root.
 */
#include "engine/ui/Graphic.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (RectTransform* rt = RectOf(o)) return rt;
  return nullptr;
}

Canvas* Graphic::canvas() const {
  // A disabled or dying canvas is passed over and the climb continues; the role bit permits the
  // static_cast.
  for (const GameObject* o = gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (!c->IsDestroying() && (RolesOf(*c) & UiRole::kCanvas) && c->enabled())
        return static_cast<Canvas*>(c.get());
  return nullptr;
}

}  // namespace eng
