#pragma once
// Holds an effect's box and scale fixed against whatever else moves them: while unlockScale is on
// it forces its offsets and scale back every frame.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"
#include "engine/ui/RectTransform.h"

class UIEffectScaleController : public eng::Component {
  ENG_COMPONENT(UIEffectScaleController)
 public:
  // The forced upper-right offset: the effect reaches 150 units above its box.
  static constexpr eng::Vector2 kOffsetMax{0, 150};

  bool unlockScale = false;
  eng::Vector3 unlockV3{2, 1, 1};
  eng::Ref<eng::RectTransform> rectTrans;

  static void DeclareFields(eng::Fields<UIEffectScaleController>& f) {
    f.Add("unlockScale", &UIEffectScaleController::unlockScale);
    f.Add("unlockV3", &UIEffectScaleController::unlockV3);
  }

 protected:
  void Awake() override;
  void Update() override;
};
