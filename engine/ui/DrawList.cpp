/*
 * Runs the layout pass, then collects the elements and filters them without changing their order.
 * Layout has to come first, because clipping and text both use the boxes it sets.
 */
#include "engine/ui/DrawList.h"

#include "engine/ui/ComponentRoles.h"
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
  const std::vector<UiElement> all = CollectUiElements();
  std::vector<UiElement> list;
  list.reserve(all.size());
  for (const UiElement& e : all) {
    if (e.graphic && (!e.drawn || e.alpha() <= 0)) continue;
    // Tested before the text step, so a label that is clipped away is not rebuilt.
    if (e.clip && !Overlaps(*e.clip, e.world.Bounds(e.rect))) continue;
    if (e.graphic && (RolesOf(*e.graphic) & UiRole::kText))
      static_cast<Text*>(e.graphic)->RebuildIfChanged(e.rect);
    list.push_back(e);
  }
  return list;
}

}  // namespace eng
