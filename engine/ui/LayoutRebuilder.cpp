/*
 * Runs a layout pass over one tree or over all root objects. Collect flattens the active objects
 * into two lists, parents ahead of their children, and Run walks those lists four times:
 * horizontal input, horizontal placement, vertical input, vertical placement. The lists hold
 * borrowed pointers and last for one call.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace eng::LayoutRebuilder {
namespace {

// The layout components of a tree, objects in depth-first order, self controllers before groups on
// each object.
struct Parts {
  std::vector<ILayoutElement*> elements;  // only those that compute their input (groups)
  std::vector<ILayoutController*> controllers;
};

void Collect(GameObject* object, Parts& parts) {
  if (object->IsDestroying() || !object->activeInHierarchy()) return;
  // Marks where this object's controllers begin. Self controllers are inserted here, ahead of its
  // groups but behind its ancestors' controllers, so the object has its own size before its groups
  // place children in it.
  const size_t groupsFrom = parts.controllers.size();
  for (const auto& c : object->components()) {
    if (c->IsDestroying() || !c->enabled()) continue;
    const uint32_t roles = RolesOf(*c);
    // Elements that are not controllers are left out, so their calculation methods are not called
    // in a pass.
    if (!(roles & UiRole::kLayoutController)) continue;
    auto* controller = dynamic_cast<ILayoutController*>(c.get());
    if (roles & UiRole::kLayoutSelfController)
      parts.controllers.insert(parts.controllers.begin() + static_cast<std::ptrdiff_t>(groupsFrom),
                               controller);
    else
      parts.controllers.push_back(controller);
    if (roles & UiRole::kLayoutElement) parts.elements.push_back(dynamic_cast<ILayoutElement*>(c.get()));
  }
  for (size_t i = 0; i < object->childCount(); ++i) Collect(object->GetChild(i), parts);
}

void Run(const Parts& parts) {
  // Children report before their parents: the reverse of depth-first order.
  for (auto it = parts.elements.rbegin(); it != parts.elements.rend(); ++it)
    (*it)->CalculateLayoutInputHorizontal();
  // Parents go first because a group reads its own box, which its parent's group may just have
  // resized.
  for (ILayoutController* c : parts.controllers) c->SetLayoutHorizontal();
  for (auto it = parts.elements.rbegin(); it != parts.elements.rend(); ++it)
    (*it)->CalculateLayoutInputVertical();
  for (ILayoutController* c : parts.controllers) c->SetLayoutVertical();
}

}  // namespace

// Covers root and its descendants only; groups above root keep their earlier totals and placement.
void ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->gameObject()) return;
  Parts parts;
  Collect(root->gameObject(), parts);
  Run(parts);
}

void RebuildAll() {
  Parts parts;
  for (GameObject* root : Engine::Roots()) Collect(root, parts);
  // An element is collected only together with its controller, so no controllers means no elements
  // either.
  if (!parts.controllers.empty()) Run(parts);
}

}  // namespace eng::LayoutRebuilder
