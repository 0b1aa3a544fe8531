#pragma once
// Turns its box clockwise at a steady speed in game time.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/RectTransform.h"

class RotateUI : public eng::Component {
  ENG_COMPONENT(RotateUI)
 public:
  static constexpr float kDefaultSpeed = 20;

  eng::Ref<eng::RectTransform> rect;
  // Degrees per second.
  float speed = kDefaultSpeed;

  static void DeclareFields(eng::Fields<RotateUI>& f) { f.Add("speed", &RotateUI::speed); }

 protected:
  void Awake() override { rect = eng::RectOf(gameObject()); }
  void LateUpdate() override;
};
