#include "engine/ui/Graphic.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
  for (const GameObject* o = gameObject(); o; o = o->parent())
    if (RectTransform* rt = o->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

Canvas* Graphic::canvas() const {
  for (const GameObject* o = gameObject(); o; o = o->parent())
    for (Canvas* c : o->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

}  // namespace eng
