#include "engine/ui/UiElements.h"

#include <algorithm>
#include <typeinfo>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// What holds below an object while walking down.
struct Context {
  Affine2D world;
  Rect rect;
  const Canvas* canvas = nullptr;
  const Canvas* sorting = nullptr;
  bool raycastable = false;
  GroupState group;
  std::optional<Rect> clip;
};

// The components of one object that matter here, found in one pass (exact types by typeid, which
// is cheaper than a dynamic_cast per kind).
struct Parts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  bool raycaster = false;
  bool clips = false;
  Mask* mask = nullptr;
  std::vector<CanvasGroup*> groups;
  std::vector<Component*> drawables;  // graphics and renderers, in component order
};

Parts Sort(const GameObject& object) {
  Parts p;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (c->IsDestroying()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(RectTransform)) {
      if (!p.rect) p.rect = static_cast<RectTransform*>(c);
      continue;
    }
    if (!c->enabled()) continue;
    if (type == typeid(Canvas)) {
      if (!p.canvas) p.canvas = static_cast<Canvas*>(c);
    } else if (type == typeid(GraphicRaycaster)) {
      p.raycaster = true;
    } else if (type == typeid(CanvasGroup)) {
      p.groups.push_back(static_cast<CanvasGroup*>(c));
    } else if (type == typeid(RectMask2D)) {
      p.clips = true;
    } else if (type == typeid(Mask)) {
      p.mask = static_cast<Mask*>(c);
    } else if (dynamic_cast<Graphic*>(c) || dynamic_cast<Renderer*>(c)) {
      p.drawables.push_back(c);
    }
  }
  // A mask works only with a graphic to give it its shape.
  if (p.mask && std::any_of(p.drawables.begin(), p.drawables.end(),
                            [](Component* c) { return dynamic_cast<Graphic*>(c) != nullptr; }))
    p.clips = true;
  return p;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->xMin(), b.xMin());
  const float y0 = std::max(a->yMin(), b.yMin());
  const float x1 = std::min(a->xMax(), b.xMax());
  const float y1 = std::min(a->yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

class Walker {
 public:
  explicit Walker(std::vector<UiElement>& out) : out_(out) {}

  void Walk(const GameObject& object, Context ctx) {
    if (object.IsDestroying() || !object.activeSelf()) return;
    const Parts parts = Sort(object);
    Place(parts, ctx);
    for (const CanvasGroup* g : parts.groups) ctx.group = g->Apply(ctx.group);
    for (Component* c : parts.drawables) Emit(c, parts, ctx);
    if (parts.clips) ctx.clip = Intersect(ctx.clip, ctx.world.Bounds(ctx.rect));
    for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), ctx);
  }

 private:
  static void Place(const Parts& parts, Context& ctx) {
    const bool rootCanvas = parts.canvas && !ctx.canvas;
    if (rootCanvas) {
      const Vector2 size = parts.canvas->size();
      const Vector2 pivot = parts.rect ? parts.rect->pivot() : Vector2(0.5f, 0.5f);
      ctx.world = parts.canvas->ScreenMatrix();
      ctx.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    } else if (parts.rect) {
      const RectPlacement place = parts.rect->PlaceIn(ctx.rect);
      ctx.world = ctx.world * place.local;
      ctx.rect = place.rect;
    }
    if (parts.canvas) {
      ctx.canvas = parts.canvas;
      ctx.raycastable = parts.raycaster;
      if (rootCanvas || parts.canvas->overrideSorting()) ctx.sorting = parts.canvas;
    }
  }

  void Emit(Component* c, const Parts& parts, const Context& ctx) {
    UiElement e;
    e.canvas = ctx.canvas;
    e.world = ctx.world;
    e.rect = ctx.rect;
    e.clip = ctx.clip;
    e.group = ctx.group;
    e.raycastable = ctx.raycastable;
    if (auto* r = dynamic_cast<Renderer*>(c)) {
      // Masks clip graphics only; effects clip themselves through their materials.
      e.clip.reset();
      e.renderer = r;
      e.sortingLayer = r->sortingLayerID();
      e.sortingOrder = r->sortingOrder();
    } else {
      if (!ctx.canvas) return;  // a graphic outside any canvas is not drawn
      e.graphic = static_cast<Graphic*>(c);
      e.sortingLayer = ctx.sorting->sortingLayerID();
      e.sortingOrder = ctx.sorting->sortingOrder();
      e.drawn = !(parts.clips && parts.mask && !parts.mask->showMaskGraphic());
    }
    out_.push_back(e);
  }

  std::vector<UiElement>& out_;
};

}  // namespace

Component* UiElement::component() const {
  return graphic ? static_cast<Component*>(graphic) : static_cast<Component*>(renderer);
}

float UiElement::alpha() const {
  return graphic ? graphic->alpha() * group.alpha : 1.0f;
}

std::vector<UiElement> CollectUiElements() {
  std::vector<UiElement> out;
  Walker walker(out);
  for (GameObject* root : Engine::Roots()) walker.Walk(*root, Context{});
  std::stable_sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) {
    return a.sortingLayer != b.sortingLayer ? a.sortingLayer < b.sortingLayer
                                            : a.sortingOrder < b.sortingOrder;
  });
  return out;
}

}  // namespace eng
