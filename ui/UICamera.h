#pragma once
// The camera that draws the UI layers. Canvases map straight onto the screen, so all that is
// left of it here is its culling mask, which windows save when they open and may restore when
// they close.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"

class UICamera : public eng::Component {
  ENG_COMPONENT(UICamera)
 public:
  // Every layer drawn.
  static constexpr int kEverything = -1;

  int cullingMask = kEverything;

  static void DeclareFields(eng::Fields<UICamera>& f) { f.Add("cullingMask", &UICamera::cullingMask); }
};
