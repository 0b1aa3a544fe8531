#include "ui/effects/EffectClock.h"

#include "engine/kernel/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void EffectClock::Awake() {
  mat = std::make_shared<eng::Material>();
  mat->SetName("ClickEffect");
  if (eng::GameObject* press = pressObj.Get())
    for (eng::Image* image : press->GetComponentsInChildren<eng::Image>(true)) image->SetMaterial(mat);
}

void EffectClock::OnEnable() {
  longPressTween_.Kill();
  ScheduleClose();
  mat->SetColor(eng::Material::kColor, kStartColor);
}

void EffectClock::OnDisable() {
  // The scheduled close stays: it is what counts this effect out.
  ShowClick();
  longPressTween_.Kill();
  type = EffectType::None;
}

void EffectClock::ShowClick() {
  disapperTime = kClickTime;
  type = EffectType::Click;
  if (eng::GameObject* o = clickObj.Get()) o->SetActive(true);
  if (eng::GameObject* o = pressObj.Get()) o->SetActive(false);
}

void EffectClock::ShowPressing() {
  disapperTime = kPressingTime;
  type = EffectType::Pressing;
  if (eng::GameObject* o = clickObj.Get()) o->SetActive(false);
  if (eng::GameObject* o = pressObj.Get()) o->SetActive(true);
  longPressTween_.Kill();
  mat->SetColor(eng::Material::kColor, kStartColor);
}

void EffectClock::ResetSelf() {
  ScheduleClose();
}

// A delayed call as a sequence on this component: it runs in game time, also while the object is
// inactive, and dies with the component.
void EffectClock::ScheduleClose() {
  CancelClose();
  closeCall_ = eng::Tweens::NewSequence();
  closeCall_.AppendInterval(disapperTime).AppendCallback([this] { Close(); }).SetTarget(this);
}

void EffectClock::CancelClose() {
  closeCall_.Kill();
}

void EffectClock::Close() {
  if (!gameObject() || IsDestroying()) return;
  if (type != EffectType::Pressing) {
    // The tap look, and an effect switched off before its time (its look was reset to the tap).
    Disappear();
    return;
  }
  longPressTween_.Kill();
  longPressTween_ = eng::Tweens::FadeMaterial(mat, std::string(eng::Material::kColor), 0.0f, kFadeTime)
                        .SetEase(eng::Ease::Linear)
                        .OnComplete([self = eng::Ref<EffectClock>(this)] {
                          if (EffectClock* effect = self.Get()) effect->Disappear();
                        });
}

void EffectClock::Disappear() {
  gameObject()->SetActive(false);
  if (onDisapper) onDisapper();
}
