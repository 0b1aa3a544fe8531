/*
 * Finds the canvas that answers for a given one and works out its scale and placement. Everything
 * rests on parentCanvas, which walks up the objects: rootCanvas repeats it to the top for size and
 * scale, while sortingCanvas may stop earlier. Nothing is cached, so changes to the tree, the
 * screen or the scaler show at the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Canvas::SetSortingLayerName(std::string name) {
  if (!SortingLayer::IsValid(name)) Log::Warning("Canvas: unknown sorting layer '" + name + "'");
  sortingLayerName_ = std::move(name);
}

int Canvas::sortingLayerID() const {
  return SortingLayer::DrawIndexOf(sortingLayerName_);
}

void Canvas::SetSortingLayerID(int index) {
  const std::string_view name = SortingLayer::NameOf(index);
  if (name.empty()) {
    Log::Warning("Canvas: no sorting layer " + std::to_string(index));
    return;
  }
  sortingLayerName_ = std::string(name);
}

void Canvas::Awake() {
  // Gives the object's RectTransform a reference to this canvas, if it has one.
  if (RectTransform* rt = RectOf(gameObject())) rt->canvas_ = Ref<Canvas>(this);
}

Canvas* Canvas::parentCanvas() const {
  if (!gameObject()) return nullptr;
  // The search starts at the parent, so a canvas never finds itself. Disabled or dying canvases
  // are passed over, and the cast below relies on the role bit marking only canvases.
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    for (const auto& c : o->components())
      if (!c->IsDestroying() && (RolesOf(*c) & UiRole::kCanvas) && c->enabled())
        return static_cast<Canvas*>(c.get());
  return nullptr;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  while (Canvas* up = root->parentCanvas()) root = up;
  return root;
}

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  // Stops at the nearest canvas that overrides sorting, so one nested below it follows that canvas
  // and not the root.
  while (!c->overrideSorting_)
    if (const Canvas* up = c->parentCanvas())
      c = up;
    else
      break;
  return c;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // Only the root's scaler counts; one on a nested canvas has no effect here.
  const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ScaleFactorFor(
      Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

Vector2 Canvas::size() const {
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // A 1080 by 1920 screen at a factor of 0.5 is 2160 by 3840 units.
  return screen / scaleFactor();
}

Affine2D Canvas::ScreenMatrix() const {
  const Canvas* root = rootCanvas();
  const RectTransform* rt = RectOf(root->gameObject());
  const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
  const float s = scaleFactor();
  // Local units start at the pivot: with a pivot of (0.5, 0.5) on a 1080 by 1920 screen, the local
  // origin lands on pixel (540, 960).
  const Vector3 pivotOnScreen(pivot.x * static_cast<float>(Screen::width()),
                              pivot.y * static_cast<float>(Screen::height()), 0);
  return Affine2D::TRS(pivotOnScreen, 0, Vector3(s, s, 1));
}

}  // namespace eng
