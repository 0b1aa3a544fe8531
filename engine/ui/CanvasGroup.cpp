#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/kernel/GameObject.h"

namespace eng {

GroupState CanvasGroup::Apply(const GroupState& above) const {
  const GroupState base = ignoreParentGroups_ ? GroupState{} : above;
  return {base.alpha * alpha_, base.interactable && interactable_, base.blocksRaycasts && blocksRaycasts_};
}

GroupState CanvasGroup::StateOf(const GameObject* object) {
  // Outermost first, so that a group ignoring its parents restarts the chain where it sits.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = object; o; o = o->parent()) chain.push_back(o);
  GroupState state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const CanvasGroup* g : (*it)->GetComponents<CanvasGroup>())
      if (g->enabled()) state = g->Apply(state);
  return state;
}

}  // namespace eng
