#pragma once
// Recolours the particle children of an effect from the effect table when the run's background
// theme changes: the first id of the theme's EffectColorId list that this object carries wins.
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"

class GameLogic;

class EffectColorChange : public eng::Component {
  ENG_COMPONENT(EffectColorChange)
 public:
  static constexpr const char* kUnknownEffect = "错误特效Id: ";
  std::vector<int> effectId;

  void OnBgChanged() { Check(); }
  void OnEffectStart() { Check(); }

  static void DeclareFields(eng::Fields<EffectColorChange>& f) { f.Add("effectId", &EffectColorChange::effectId); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Check();
  eng::Ref<GameLogic> logic_;
  eng::ListenerId listener_ = 0;
};
