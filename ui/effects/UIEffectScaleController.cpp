/*
 * Finds the object's rect in Awake; Update then corrects it, and does nothing while unlockScale is
 * off or the rect is gone.
 */
#include "ui/effects/UIEffectScaleController.h"

#include "engine/kernel/GameObject.h"

void UIEffectScaleController::Awake() {
  rectTrans = eng::RectOf(gameObject());
}

void UIEffectScaleController::Update() {
  eng::RectTransform* rt = rectTrans.Get();
  if (!unlockScale || !rt) return;
  if (rt->offsetMin() != eng::Vector2::zero() || rt->offsetMax() != eng::Vector2::zero()) {
    rt->SetOffsetMax(kOffsetMax);
    rt->SetOffsetMin(eng::Vector2::zero());
  }
  if (rt->localScale() != unlockV3) rt->SetLocalScale(unlockV3);
}
