#include "engine/ui/DrawList.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Touching edges do not count: nothing of either would show.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

std::vector<UiElement> BuildDrawList() {
  LayoutRebuilder::RebuildAll();
  std::vector<UiElement> list;
  for (UiElement& e : CollectUiElements()) {
    if (e.graphic && (!e.drawn || e.alpha() <= 0)) continue;
    if (e.clip && !Overlaps(*e.clip, e.world.Bounds(e.rect))) continue;
    if (auto* text = dynamic_cast<Text*>(e.graphic)) text->RebuildIfChanged(e.rect);
    list.push_back(e);
  }
  return list;
}

}  // namespace eng
