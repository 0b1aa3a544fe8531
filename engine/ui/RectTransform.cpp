/*
 * Turns anchors, pivot, position, size, rotation and scale into a rect and a world matrix. Resolve
 * climbs through ResolveParent until a root canvas or the top, and PlaceIn then puts each box into
 * its parent's rect on the way back, so a query costs a walk up the ancestors. While a root canvas
 * drives the box the getters answer with the canvas's values, but the setters still write the
 * stored fields. Setting a world position or changing parents runs the same maths backwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRoles.h"

namespace eng {
namespace {

Vector2 Scale(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
float& Along(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

void RectTransform::DeclareFields(Fields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin_);
  f.Add("anchorMax", &RectTransform::anchorMax_);
  f.Add("pivot", &RectTransform::pivot_);
  f.Add("anchoredPosition", &RectTransform::anchoredPosition_);
  // The stored value is the size beyond the anchor span, which equals the box's size when the
  // anchors coincide.
  f.Add("size", &RectTransform::sizeDelta_);
  f.Add("scale", &RectTransform::localScale_);
  f.Add("rotationZ", &RectTransform::localEulerZ_);
  f.Add("localZ", &RectTransform::localZ_);
}

void RectTransform::Awake() {
  // The role is what makes the static_cast valid.
  if (Component* c = FirstWithRole(*gameObject(), UiRole::kCanvas))
    canvas_ = Ref<Canvas>(static_cast<Canvas*>(c));
}

Canvas* RectTransform::drivingCanvas() const {
  Canvas* c = canvas_.Get();
  // A nested or disabled canvas does not drive the box, so the stored fields apply again.
  return c && c->enabled() && c->isRootCanvas() ? c : nullptr;
}

// ---- driven values: a root canvas sits in a zero-sized parent at the origin ----

Vector2 RectTransform::anchorMin() const {
  return drivingCanvas() ? Vector2::zero() : anchorMin_;
}
Vector2 RectTransform::anchorMax() const {
  return drivingCanvas() ? Vector2::zero() : anchorMax_;
}
Vector2 RectTransform::sizeDelta() const {
  const Canvas* c = drivingCanvas();
  return c ? c->size() : sizeDelta_;
}
Vector2 RectTransform::anchoredPosition() const {
  const Canvas* c = drivingCanvas();
  // The anchor is the parent's origin, so the pivot sits at size times pivot: 800 x 600 with a
  // centre pivot gives (400, 300).
  return c ? Scale(c->size(), pivot_) : anchoredPosition_;
}
Vector3 RectTransform::localScale() const {
  const Canvas* c = drivingCanvas();
  if (!c) return localScale_;
  const float s = c->scaleFactor();
  return {s, s, 1};
}
float RectTransform::localEulerZ() const {
  return drivingCanvas() ? 0 : localEulerZ_;
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Scale(sizeDelta(), pivot_);
}
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Scale(sizeDelta(), Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // The size shrinks by the corner's move and the pivot takes 1 - pivot of it, which holds the
  // opposite corner still. With size 100, pivot 0.5 and position 0, moving the corner from -50 to
  // -30 gives size 80 and position 10, so the other corner stays at 50.
  const Vector2 offset = v - (anchoredPosition_ - Scale(sizeDelta_, pivot_));
  sizeDelta_ -= offset;
  anchoredPosition_ += Scale(offset, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  // The mirror of SetOffsetMin: the size grows by the move and the pivot follows by its own share.
  const Vector2 offset = v - (anchoredPosition_ + Scale(sizeDelta_, Vector2::one() - pivot_));
  sizeDelta_ += offset;
  anchoredPosition_ += Scale(offset, pivot_);
}

// ---- placement ----

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  // Interpolates between the anchors by the pivot. Anchors 0 and 1 with pivot 0.25 in a parent
  // spanning -100 to 100 give -50.
  const Vector2 anchor = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.position() + Scale(parent.size(), anchor);
}

RectPlacement RectTransform::PlaceIn(const Rect& parent) const {
  // The anchor span plus sizeDelta: a parent 200 wide, anchors 0 and 1 and a sizeDelta of -20 give
  // 180. The rect is then built with the pivot at local zero, so rotation and scale act about the
  // pivot.
  const Vector2 size = Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  const Rect rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
  const Vector2 at = AnchorReference(parent) + anchoredPosition_;
  return {rect, Affine2D::TRS(Vector3(at.x, at.y, localZ_), localEulerZ_, localScale_)};
}

RectTransform::Resolved RectTransform::Resolve() const {
  // A driving canvas ends the climb, as its placement does not depend on its parents.
  if (const Canvas* c = drivingCanvas()) return CanvasBox(*c, pivot_);
  const Resolved up = ResolveParent();
  const RectPlacement place = PlaceIn(up.rect);
  return {place.rect, up.world * place.local};
}

RectTransform::Resolved RectTransform::CanvasBox(const Canvas& canvas, Vector2 pivot) {
  const Vector2 size = canvas.size();
  return {Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y), canvas.ScreenMatrix()};
}

RectTransform::Resolved RectTransform::ResolveParent() const {
  if (!gameObject()) return {};
  // A root canvas on an object without a box still gives its children the canvas.
  for (const GameObject* o = gameObject()->parent(); o; o = o->parent()) {
    // Ancestors without a box are passed over and add nothing to the placement.
    if (const RectTransform* rt = RectOf(o)) return rt->Resolve();
    for (const auto& c : o->components())
      if (!c->IsDestroying() && (RolesOf(*c) & UiRole::kCanvas) && c->enabled() &&
          static_cast<const Canvas*>(c.get())->isRootCanvas())
        return CanvasBox(*static_cast<const Canvas*>(c.get()), Vector2(0.5f, 0.5f));
  }
  return {};
}

RectTransform* RectTransform::parentRect() const {
  if (!gameObject()) return nullptr;
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (RectTransform* rt = RectOf(o)) return rt;
  return nullptr;
}

Rect RectTransform::ParentRectValue() const {
  return ResolveParent().rect;
}

Affine2D RectTransform::ParentWorld() const {
  return ResolveParent().world;
}

Rect RectTransform::rect() const {
  return Resolve().rect;
}
Affine2D RectTransform::localToWorldMatrix() const {
  return Resolve().world;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
          Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Resolved r = Resolve();
  const Rect& x = r.rect;
  return {r.world.Apply(Vector3(x.xMin(), x.yMin())), r.world.Apply(Vector3(x.xMin(), x.yMax())),
          r.world.Apply(Vector3(x.xMax(), x.yMax())), r.world.Apply(Vector3(x.xMax(), x.yMin()))};
}

Vector3 RectTransform::localPosition() const {
  // The stored fields are not in force here, so the position comes from the canvas's matrix.
  if (drivingCanvas()) return localToWorldMatrix().translation();
  return PlaceIn(ParentRectValue()).local.translation();
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Undoes the sum in PlaceIn: the given position is measured from the parent's pivot, the stored
  // one from the anchor reference.
  anchoredPosition_ = Vector2(position.x, position.y) - AnchorReference(ParentRectValue());
  localZ_ = position.z;
}

Vector3 RectTransform::position() const {
  return localToWorldMatrix().translation();
}

void RectTransform::SetPosition(Vector3 world) {
  SetLocalPosition(ParentWorld().Inverse().Apply(world));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int a = axis == RectAxis::Horizontal ? 0 : 1;
  const Vector2 parentSize = ParentRectValue().size();
  // Solves PlaceIn's size formula for sizeDelta. A size of 150 in a parent of 200 with anchors 0
  // and 0.5 needs 50.
  Along(sizeDelta_, a) = size - Along(parentSize, a) * (Along(anchorMax_, a) - Along(anchorMin_, a));
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const int a = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
  const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Along(anchorMin_, a) = anchor;
  Along(anchorMax_, a) = anchor;
  Along(sizeDelta_, a) = size;
  const float pivot = Along(pivot_, a);
  // Both anchors now sit on the edge, so insets from the high end count backwards. Right edge,
  // inset 10, size 100 and pivot 0.5 give -60, which leaves the far side at -10.
  Along(anchoredPosition_, a) = end ? -inset - size * (1 - pivot) : inset + size * pivot;
}

// ---- moving between parents ----

void RectTransform::OnBeforeParentChange(bool worldPositionStays) {
  // The world matrix must be taken while the old parent is still in place. A driven box is placed
  // by its canvas, so there is nothing to keep.
  keepWorld_ = worldPositionStays && !drivingCanvas();
  if (keepWorld_) worldBeforeMove_ = localToWorldMatrix();
}

void RectTransform::OnAfterParentChange(bool /*worldPositionStays*/) {
  if (!keepWorld_) return;
  keepWorld_ = false;
  // Expresses the old world placement in the new parent's units. sizeDelta is left alone, so a box
  // with stretched anchors may still change size with its new parent.
  const Affine2D local = ParentWorld().Inverse() * worldBeforeMove_;
  localEulerZ_ = local.eulerZ();
  localScale_ = local.scale();
  SetLocalPosition(local.translation());
}

// ---- helpers ----

GameObject* CreateUIObject(std::string name, GameObject* parent) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  object->AddComponent<RectTransform>();
  return object;
}

RectTransform* RectOf(const GameObject* object) {
  return object ? static_cast<RectTransform*>(FirstWithRole(*object, UiRole::kRectTransform)) : nullptr;
}

}  // namespace eng
