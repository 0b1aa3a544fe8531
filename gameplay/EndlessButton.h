#pragma once
// The normal/endless toggle of the prepare view. Endless mode is offered on a three-star song only;
// the mode chosen is kept per song.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class EndlessButton : public eng::Component {
  ENG_COMPONENT(EndlessButton)
 public:
  static constexpr int kStarsForEndless = 3;
  static constexpr float kTipSeconds = 2;
  static constexpr const char* kLockedKey = "3startounlock";
  static constexpr const char* kNewModeKey = "newmode";

  static void DeclareFields(eng::Fields<EndlessButton>& /*f*/) {}

  void OnEndlessBtnClick();
  void Refresh();
  void ShowTips();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::GameObject* Part(const char* path) const;
  eng::CanvasGroup* Bubble() const;
  void SetTipKey(const char* key);
};
