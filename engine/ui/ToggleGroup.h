#pragma once
// Keeps at most one of its toggles on (see Toggle.h for the order of reports). Toggles join while
// they are enabled, in the order they were enabled. Unless switching off is allowed, once enabled
// it makes sure that one is on: the first toggle when none is.
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
  ENG_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // The first toggle that is on, or null.
  Toggle* GetFirstActiveToggle() const;
  // Turns every toggle off, reporting or not; ignores allowSwitchOff like the engine does.
  void SetAllTogglesOff(bool notify = true);
  // Turns the others off because that toggle went on.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  std::vector<Toggle*> toggles() const;

  static void DeclareFields(Fields<ToggleGroup>& f) {
    f.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
  }

 protected:
  void OnEnable() override { EnsureValidState(); }
  void Start() override { EnsureValidState(); }

 private:
  void EnsureValidState();

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
