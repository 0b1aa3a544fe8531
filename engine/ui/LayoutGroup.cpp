/*
 * Supplies what the concrete groups share: choosing the children, storing the group's totals, and
 * turning an offset from the top-left into anchors and position. The child list is gathered in the
 * horizontal calculation and reused by the later steps, so that calculation has to run first in
 * each pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/ComponentRoles.h"

namespace eng {
namespace {

// One enabled ignorer that answers true is enough, whatever others on the object say. The role
// test comes first because the cast result is used without a null check.
bool Ignored(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->IsDestroying() || !c->enabled() || !(RolesOf(*c) & UiRole::kLayoutIgnorer)) continue;
    if (dynamic_cast<const ILayoutIgnorer*>(c.get())->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace

void LayoutGroup::SetPadding(int left, int right, int top, int bottom) {
  paddingLeft_ = left;
  paddingRight_ = right;
  paddingTop_ = top;
  paddingBottom_ = bottom;
}

void LayoutGroup::CollectChildren() {
  // The list holds plain pointers that it does not own, so it is rebuilt for each pass.
  rectChildren_.clear();
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    GameObject* child = gameObject()->GetChild(i);
    if (child->IsDestroying() || !child->activeInHierarchy() || Ignored(*child)) continue;
    if (RectTransform* rt = RectOf(child)) rectChildren_.push_back(rt);
  }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
}

float LayoutGroup::OwnSize(int axis) const {
  const RectTransform* rt = RectOf(gameObject());
  if (!rt) return 0;
  const Rect r = rt->rect();
  return axis == 0 ? r.width : r.height;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + padding(axis);
  // Box 200, padding 10 on each side, content 100, alignment 0.5: surplus is 80 and the start is
  // 10 + 40 = 50. Content larger than the box makes the surplus negative, so centred content
  // overflows both ends.
  const float surplus = OwnSize(axis) - required;
  return paddingStart(axis) + surplus * Alignment(axis);
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Anchored to the group's top-left corner on this axis.
  const float anchor = axis == 0 ? 0.0f : 1.0f;
  Vector2 anchorMin = child.anchorMin();
  Vector2 anchorMax = child.anchorMax();
  Vector2 sizeDelta = child.sizeDelta();
  Vector2 at = child.anchoredPosition();
  const Vector2 pivot = child.pivot();
  if (axis == 0) {
    anchorMin.x = anchorMax.x = anchor;
    if (size >= 0) sizeDelta.x = size;
    // The position is that of the pivot, not the edge: pos 10, size 40 and pivot 0.5 give 30.
    at.x = pos + sizeDelta.x * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = anchor;
    if (size >= 0) sizeDelta.y = size;
    // Here y grows upward, so going down is negative, and the distance from top edge to pivot uses
    // 1 - pivot.y: pos 10, size 40, pivot 0.25 give -40.
    at.y = -pos - sizeDelta.y * (1 - pivot.y);
  }
  child.SetAnchorMin(anchorMin);
  child.SetAnchorMax(anchorMax);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(at);
}

}  // namespace eng
