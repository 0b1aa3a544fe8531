#pragma once
// The tap surface behind the lanes: a button that, after its own click handling, reports where the
// empty lane area was tapped.
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"

class PlayingWndBg : public eng::Button {
  ENG_COMPONENT(PlayingWndBg)
 public:
  eng::Signal<const eng::PointerEventData&> OnVectorClick;

  void OnPointerClick(eng::PointerEventData& eventData) override {
    Button::OnPointerClick(eventData);
    OnVectorClick.Invoke(eventData);
  }

  static void DeclareFields(eng::Fields<PlayingWndBg>& f) { f.Include<eng::Button>(); }
};
