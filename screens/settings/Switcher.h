/*
 * Keeps an on/off flag and the look that goes with it; SetIsOn stores the flag before SetState
 * reads it.
 */
#pragma once
// A small on/off look: one of two child objects shown.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"

class Switcher : public eng::Component {
  ENG_COMPONENT(Switcher)
 public:
  eng::Ref<eng::GameObject> turnOn;
  eng::Ref<eng::GameObject> turnOff;

  bool IsOn() const { return _IsOn; }
  void SetIsOn(bool on) {
    _IsOn = on;
    SetState();
  }
  void SetState();

  static void DeclareFields(eng::Fields<Switcher>& f) {
    f.Add("turnOn", &Switcher::turnOn);
    f.Add("turnOff", &Switcher::turnOff);
    f.Add("isOn", &Switcher::_IsOn);
  }

 protected:
  // The template can set _IsOn through "isOn" without passing SetIsOn, so the look is applied once
  // here.
  void Start() override { SetState(); }

 private:
  bool _IsOn = true;
};
