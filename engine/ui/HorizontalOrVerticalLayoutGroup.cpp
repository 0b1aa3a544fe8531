/*
 * Measures and places children in one line, for either direction. CalcAlongAxis combines the
 * children's sizes into the group's totals, and SetChildrenAlongAxis later reads those totals to
 * divide the real box among the same children. Both take each child's sizes from SizesOf, so
 * totals and placement agree as long as children and settings do not change between the two calls.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutUtility.h"

namespace eng {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const RectAxis a = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
  ChildSizes s;
  if (control) {
    s = {LayoutUtility::GetMinSize(child, a), LayoutUtility::GetPreferredSize(child, a),
         LayoutUtility::GetFlexibleSize(child, a)};
  } else {
    // A child without size control is rigid: its min and preferred are both its present size, so
    // only flexible room can widen its slot.
    const Vector2 own = child.sizeDelta();
    s = {axis == 0 ? own.x : own.y, axis == 0 ? own.x : own.y, 0};
  }
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float pad = padding(axis);
  float totalMin = pad;
  float totalPreferred = pad;
  float totalFlexible = 0;
  // For a row (isVertical false) this is false on axis 0 and true on axis 1; a column swaps them.
  const bool across = isVertical ^ (axis == 1);
  for (const RectTransform* child : rectChildren()) {
    const ChildSizes s = SizesOf(*child, axis);
    if (across) {
      totalMin = std::max(s.min + pad, totalMin);
      totalPreferred = std::max(s.preferred + pad, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing_;
      totalPreferred += s.preferred + spacing_;
      totalFlexible += s.flexible;
    }
  }
  // The loop adds a spacing after each child, so the last one comes off: padding 10, mins 20 and
  // 30, spacing 5 give 10 + 25 + 35 - 5 = 65. An empty group added none.
  if (!across && !rectChildren().empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInput(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = OwnSize(axis);
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const float alignment = Alignment(axis);
  const bool across = isVertical ^ (axis == 1);
  if (across) {
    const float inner = size - padding(axis);
    for (RectTransform* child : rectChildren()) {
      const ChildSizes s = SizesOf(*child, axis);
      // In a box of 100 with padding 20, a child with min 10 and preferred 50 gets 50; if
      // flexible, it gets the inner 80.
      const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }

  float pos = paddingStart(axis);
  float flexibleShare = 0;
  const float surplus = size - totalPreferred(axis);
  // A box of 300 with preferred 200 and flexible 2 gives 50 per flexible unit. With nothing
  // flexible the whole run is aligned instead; StartOffset adds the padding itself, so it is taken
  // off here.
  if (surplus > 0) {
    if (totalFlexible(axis) == 0)
      pos = StartOffset(axis, totalPreferred(axis) - padding(axis));
    else
      flexibleShare = surplus / totalFlexible(axis);
  }
  float minToPreferred = 0;
  // The test avoids dividing by zero. With min 100, preferred 200 and size 150 the factor is 0.5,
  // so a child of 40 to 80 gets 60.
  if (totalMin(axis) != totalPreferred(axis))
    minToPreferred =
        std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);
  for (RectTransform* child : rectChildren()) {
    const ChildSizes s = SizesOf(*child, axis);
    const float childSize = std::lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      // The child keeps its size and is aligned inside its slot: own 50 in a slot of 80 at
      // alignment 0.5 moves by 15.
      SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    pos += childSize + spacing_;
  }
}

}  // namespace eng
