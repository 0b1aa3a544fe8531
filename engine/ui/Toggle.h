#pragma once
// An on/off control. A click flips it; onValueChanged reports each change with the new state.
// Its graphic (the check mark) is enabled exactly while it is on.
//
// In a group at most one is on. Turning one on turns the group's other one off first (which
// reports off), then reports on. Where the group does not allow switching off, turning the one
// that is on off keeps it on and reports on again, so a click on the selected tab reports it anew.
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Toggle)
 public:
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.Get(); }
  // Leaves the old group and joins the new one (null: none).
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;

  static void DeclareFields(Fields<Toggle>& f) {
    f.Include<Selectable>();
    f.Add("isOn", &Toggle::isOn_);
    f.Add("group", &Toggle::group_);
    f.Add("graphic", &Toggle::graphic_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowState();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace eng
