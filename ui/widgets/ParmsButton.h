#pragma once
// A button that also passes a text along: after its normal click event, onStrClick gets the
// parameter when it is a text.
#include <any>
#include <string>

#include "engine/kernel/Fields.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"

class ParmsButton : public eng::Button {
  ENG_COMPONENT(ParmsButton)
 public:
  using ButtonClickedEvent = eng::Signal<std::string>;

  // The text to pass; anything else passes nothing.
  std::any parameter;
  ButtonClickedEvent onStrClick;

  void OnPointerClick(eng::PointerEventData& eventData) override;

  static void DeclareFields(eng::Fields<ParmsButton>& f) { f.Include<eng::Button>(); }
};
