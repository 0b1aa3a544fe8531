/*
 * Sets two heights once in Start and logs the resulting sizes; it does nothing unless its own box,
 * the child and the filter are there.
 */
#include "ui/widgets/ContentSizeFilterEx.h"

#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"

namespace {

std::string Shown(eng::Vector2 size) {
  return "(" + eng::Culture::ToString(size.x, "F1") + ", " + eng::Culture::ToString(size.y, "F1") + ")";
}

}  // namespace

void ContentSizeFilterEx::Start() {
  eng::RectTransform* own = eng::RectOf(gameObject());
  eng::RectTransform* inner = child.Get();
  eng::RectTransform* beside = filter.Get();
  if (!own || !inner || !beside) return;
  const float height = own->rect().height - beside->rect().height;
  inner->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, height);
  // With a box of 500, a filter of 100 and a child offset of 20, the child gets 400 and the box
  // 420.
  own->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, height + inner->anchoredPosition().y);
  eng::Log::Normal(Shown(own->rect().size()) + " child size " + Shown(inner->rect().size()) + " filter " +
                   Shown(beside->rect().size()));
}
