#pragma once
// Slides its panel in from the right edge of the screen to its place, when enabled and whenever
// the home window switches tabs.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class DyUIHandler : public eng::Component {
  ENG_COMPONENT(DyUIHandler)
 public:
  static constexpr float kDefaultMoveSeconds = 0.3f;

  eng::Ref<eng::RectTransform> rect;
  bool autoMove = true;
  // Seconds the slide takes.
  float moveSpeed = kDefaultMoveSeconds;
  eng::Tween tween;

  // From x = the main canvas width to x = 0, y kept; a slide still running is stopped first.
  void ShowMoveList();

  static void DeclareFields(eng::Fields<DyUIHandler>& f) {
    f.Add("autoMove", &DyUIHandler::autoMove);
    f.Add("moveSpeed", &DyUIHandler::moveSpeed);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
