#pragma once
// Fades and blocks a whole subtree: alpha multiplies down the tree, and interaction and pointer
// presses are allowed only where every group above allows them. A group that ignores its parent
// groups starts the chain afresh.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"

namespace eng {

class GameObject;

// What the groups above (and on) an object say about it.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool operator==(const GroupState&) const = default;
};

class CanvasGroup : public Component {
  ENG_COMPONENT(CanvasGroup)
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Off: presses pass through every graphic below this group.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The state below this group, given the state above it.
  GroupState Apply(const GroupState& above) const;
  // The combined state of the enabled groups on the object and above it.
  static GroupState StateOf(const GameObject* object);

  static void DeclareFields(Fields<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::alpha_);
    f.Add("interactable", &CanvasGroup::interactable_);
    f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    f.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
  }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace eng
