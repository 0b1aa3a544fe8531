/*
 * Combines what the layout elements on one object ask for into one number per question. Each
 * getter hands Property a reader for one axis, Property picks the winning answer among the enabled
 * components, and the preferred size is then raised to the min size where it falls short.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/kernel/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace eng::LayoutUtility {
namespace {

template <class Get>
float Property(const RectTransform& rect, float fallback, Get get) {
  float value = fallback;
  int best = INT_MIN;
  for (const auto& c : rect.gameObject()->components()) {
    if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element) continue;
    const int priority = element->layoutPriority();
    // A higher priority replaces the value even with a smaller one, while equal priorities keep
    // the larger. Priority 1 asking 50 beats priority 0 asking 80.
    if (priority < best) continue;
    const float v = get(*element);
    // A negative answer is skipped before best rises, so it does not block lower priorities.
    if (v < 0) continue;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, RectAxis axis) {
  return axis == RectAxis::Horizontal
             ? Property(rect, 0, [](const ILayoutElement& e) { return e.minWidth(); })
             : Property(rect, 0, [](const ILayoutElement& e) { return e.minHeight(); });
}

float GetPreferredSize(const RectTransform& rect, RectAxis axis) {
  const float min = GetMinSize(rect, axis);
  const float preferred =
      axis == RectAxis::Horizontal
          ? Property(rect, 0, [](const ILayoutElement& e) { return e.preferredWidth(); })
          : Property(rect, 0, [](const ILayoutElement& e) { return e.preferredHeight(); });
  return preferred > min ? preferred : min;
}

float GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
  return axis == RectAxis::Horizontal
             ? Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleWidth(); })
             : Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

}  // namespace eng::LayoutUtility
