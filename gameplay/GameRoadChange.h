#pragma once
// Colours the two road images with the road colour of the run's skin, and of the skin previewed
// in the pre-game shop while enabled.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Image.h"

class SkinData;

class GameRoadChange : public eng::Component {
  ENG_COMPONENT(GameRoadChange)
 public:
  eng::Ref<eng::Image> roadImage1;
  eng::Ref<eng::Image> roadImage2;

  void OnPreviewSkinChanged(int skinId);

  static void DeclareFields(eng::Fields<GameRoadChange>& f) {
    f.Add("roadImage1", &GameRoadChange::roadImage1);
    f.Add("roadImage2", &GameRoadChange::roadImage2);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ColourFrom(const SkinData* skin);
  eng::ListenerId listener_ = 0;
};
