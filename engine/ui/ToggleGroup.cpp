/*
 * Holds references to the toggles that registered and enforces the limit of one on by calling back
 * into their setters. Those setters may call the group again and run listeners, so loops that
 * change toggles work on copies of the list.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& ref : toggles_)
    if (Toggle* t = ref.Get()) out.push_back(t);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (const auto& ref : toggles_)
    if (ref.Get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // References whose toggle is gone are dropped on the same pass.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& ref) { return !ref || ref.Get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on = toggles();
  std::erase_if(on, [](const Toggle* t) { return !t->isOn(); });
  return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Turning another off may run listeners that change the group: work on a copy.
  for (Toggle* other : toggles()) {
    if (other == toggle) continue;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff_;
  // Without this, the last toggle to go off would find no other on and switch itself back on in
  // Toggle::Set. The old setting returns after the loop.
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) {
    if (notify)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> all = toggles();
  if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
    all.front()->SetIsOn(true);
    NotifyToggleOn(all.front());
  }
  // Several may be on at once, for example when their state was set before the group was enabled.
  // The first registered one stays: with A, C and D on, C and D go off, and A being on keeps them
  // from switching back.
  const std::vector<Toggle*> on = ActiveToggles();
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace eng
