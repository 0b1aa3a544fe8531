/*
 * Flattens the object trees into one list of graphics and renderers in draw order. Walker goes
 * down from each root with a Context of inherited placement, canvas, group state and clip, which
 * every object adjusts before its elements are emitted and its children visited. The finished list
 * is then sorted by layer and order, with the walk's order deciding ties.
 */
#include "engine/ui/UiElements.h"

#include <algorithm>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// What holds below an object while walking down.
struct Context {
  // Placement of the current object: rect is in its local space and world maps that space
  // outwards. Children are placed against both.
  Affine2D world;
  Rect rect;
  const Canvas* canvas = nullptr;
  // The canvas whose layer and order apply, which can be an outer one. The first canvas on the way
  // down sets both canvas and sorting, so sorting is never null where canvas is set.
  const Canvas* sorting = nullptr;
  bool raycastable = false;
  GroupState group;
  std::optional<Rect> clip;
};

// The components of one object that shape what lies below it.
struct Parts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  bool raycaster = false;
  bool rectMask = false;
  const Mask* mask = nullptr;
  bool hasGraphic = false;
  bool hasGroup = false;
};

Parts Sort(const GameObject& object) {
  Parts p;
  for (const auto& owned : object.components()) {
    const Component* c = owned.get();
    if (c->IsDestroying()) continue;
    const uint32_t roles = RolesOf(*c);
    // Handled before the enabled check, so a disabled RectTransform still places its object, while
    // the other roles count only when enabled.
    if (roles & UiRole::kRectTransform) {
      if (!p.rect) p.rect = static_cast<RectTransform*>(owned.get());
      continue;
    }
    if (!c->enabled()) continue;
    if ((roles & UiRole::kCanvas) && !p.canvas) p.canvas = static_cast<Canvas*>(owned.get());
    if (roles & UiRole::kGraphicRaycaster) p.raycaster = true;
    if (roles & UiRole::kCanvasGroup) p.hasGroup = true;
    if (roles & UiRole::kRectMask2D) p.rectMask = true;
    if (roles & UiRole::kMask) p.mask = static_cast<const Mask*>(c);
    if (roles & UiRole::kGraphic) p.hasGraphic = true;
  }
  return p;
}

// No clip yet means unlimited, so b is the result. Rects that do not meet give an empty rect
// rather than none, which would lift the clip: x ranges 0 to 10 and 20 to 30 give width 0 at x 20.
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

  // ctx is taken by value, so what an object changes reaches its children but not its siblings.
  // Stopping at an inactive object also leaves out everything below it, which is why activeSelf is
  // enough.
  void Walk(const GameObject& object, Context ctx) {
    if (object.IsDestroying() || !object.activeSelf()) return;
    const Parts parts = Sort(object);
    // Placement and groups come first because the elements emitted below copy them from ctx.
    Place(parts, ctx);
    if (parts.hasGroup) ApplyGroups(object, ctx);
    // A mask works only with a graphic to give it its shape.
    const bool maskClips = parts.mask && parts.hasGraphic;
    for (const auto& owned : object.components()) {
      Component* c = owned.get();
      if (c->IsDestroying() || !c->enabled()) continue;
      const uint32_t roles = RolesOf(*c);
      if (roles & UiRole::kRenderer)
        EmitRenderer(static_cast<Renderer*>(c), ctx);
      else if ((roles & UiRole::kGraphic) && ctx.canvas)  // a graphic outside any canvas is not drawn
        EmitGraphic(static_cast<Graphic*>(c), ctx, !(maskClips && !parts.mask->showMaskGraphic()));
    }
    // Narrowed after this object's own elements were emitted, so a mask clips its children but not
    // its own graphic.
    if (maskClips || parts.rectMask) ctx.clip = Intersect(ctx.clip, ctx.world.Bounds(ctx.rect));
    // Parents come before their children and siblings follow in child order, so later elements
    // draw on top within one layer and order.
    for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), ctx);
  }

 private:
  static void Place(const Parts& parts, Context& ctx) {
    // Only the outermost canvas takes its size and matrix from itself; its RectTransform supplies
    // just the pivot. A size of 800 by 600 with pivot 0.5, 0.5 gives a rect from -400, -300 to
    // 400, 300. A nested canvas is placed like any other rect.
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
      // Replaced, not combined: a nested canvas without its own raycaster makes its subtree not
      // raycastable, even under a canvas that has one.
      ctx.raycastable = parts.raycaster;
      if (rootCanvas || parts.canvas->overrideSorting()) ctx.sorting = parts.canvas;
    }
  }

  static void ApplyGroups(const GameObject& object, Context& ctx) {
    for (const auto& c : object.components())
      if (!c->IsDestroying() && c->enabled() && (RolesOf(*c) & UiRole::kCanvasGroup))
        ctx.group = static_cast<const CanvasGroup*>(c.get())->Apply(ctx.group);
  }

  // The reference holds only until the next Emit, which may move the vector's storage, so callers
  // fill in the element at once.
  UiElement& Emit(const Context& ctx) {
    UiElement& e = out_.emplace_back();
    e.canvas = ctx.canvas;
    e.world = ctx.world;
    e.rect = ctx.rect;
    e.group = ctx.group;
    e.raycastable = ctx.raycastable;
    return e;
  }

  void EmitGraphic(Graphic* g, const Context& ctx, bool drawn) {
    UiElement& e = Emit(ctx);
    e.graphic = g;
    e.clip = ctx.clip;
    e.sortingLayer = ctx.sorting->sortingLayerID();
    e.sortingOrder = ctx.sorting->sortingOrder();
    // A mask graphic that is not shown still gets an element, marked as not drawn.
    e.drawn = drawn;
  }

  // Masks clip graphics only; effects clip themselves through their materials.
  void EmitRenderer(Renderer* r, const Context& ctx) {
    UiElement& e = Emit(ctx);
    e.renderer = r;
    e.sortingLayer = r->sortingLayerID();
    e.sortingOrder = r->sortingOrder();
  }

  std::vector<UiElement>& out_;
};

}  // namespace

Component* UiElement::component() const {
  return graphic ? static_cast<Component*>(graphic) : static_cast<Component*>(renderer);
}

float UiElement::alpha() const {
  // Group alpha multiplies the graphic's own, so 0.5 in a group at 0.5 gives 0.25. Renderers
  // report 1 whatever their group.
  return graphic ? graphic->alpha() * group.alpha : 1.0f;
}

void CollectUiElements(std::vector<UiElement>& out) {
  out.clear();
  Walker walker(out);
  for (GameObject* root : Engine::Roots()) walker.Walk(*root, Context{});
  const auto below = [](const UiElement& a, const UiElement& b) {
    return a.sortingLayer != b.sortingLayer ? a.sortingLayer < b.sortingLayer
                                            : a.sortingOrder < b.sortingOrder;
  };
  // Usually one canvas per layer and order: the walk's order already is the draw order.
  if (!std::is_sorted(out.begin(), out.end(), below)) std::stable_sort(out.begin(), out.end(), below);
}

std::vector<UiElement> CollectUiElements() {
  std::vector<UiElement> out;
  CollectUiElements(out);
  return out;
}

}  // namespace eng
