#pragma once
// One coin of the gold bonus stage: it falls with its row while the stage is GoldDown; a touch
// counts the coin and sends its image flying to the counter; the last row leaving the screen ends
// the stage.
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "reskit/IPoolable.h"

class GoldPathItem : public eng::Selectable, public IPoolable {
  ENG_COMPONENT(GoldPathItem)
 public:
  // Where the flying coin lands, in the playing field's units from its centre.
  static constexpr float kCounterX = -208;
  static constexpr float kCounterY = -235;
  static constexpr float kFlySeconds = 0.3f;
  static constexpr float kCoinFadeSeconds = 0.5f;
  // The flying coin rises from the tile to the field: tile -> holder -> lane -> field.
  static constexpr int kLevelsToField = 3;

  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Image> targetImage;
  eng::Ref<eng::Image> moveImage;
  bool isEnd = false;
  bool isLastNote = false;

  void Spawn() override {}
  void Despawn() override {}
  bool CanDespawn() override { return true; }
  void OnAdRewarded(bool) {}

  void Init(bool isLast);
  void OnPointerDown(eng::PointerEventData& eventData) override;

  static void DeclareFields(eng::Fields<GoldPathItem>& f);

 protected:
  void Update() override;

 private:
  void EndStage();
};
