#pragma once
// The life of one touch-feedback effect: a tap look for a second, or a pressing look that stays
// while the finger is down and fades out 0.3 s after it lifts. The scheduled disappearance runs in
// game time and keeps running while the effect is inactive, so every effect that was shown is
// counted out again.
#include <functional>
#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/FieldValue.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

enum class EffectType : int { None = 0, Click = 1, Pressing = 2 };
ENG_ENUM_MEMBERS(EffectType, {"None", EffectType::None}, {"Click", EffectType::Click},
                 {"Pressing", EffectType::Pressing})

class EffectClock : public eng::Component {
  ENG_COMPONENT(EffectClock)
 public:
  static constexpr float kClickTime = 1.0f;
  static constexpr float kPressingTime = 0.3f;
  static constexpr float kFadeTime = 0.3f;
  static constexpr eng::Color kStartColor{0.5f, 0.5f, 0.5f, 0.5f};

  // Seconds the current look lasts before the effect goes.
  float disapperTime = kClickTime;
  std::function<void()> onDisapper;
  eng::Ref<eng::GameObject> clickObj;
  eng::Ref<eng::GameObject> pressObj;
  EffectType type = EffectType::None;
  // The pressing look's own material (one per effect, so that fades never share), colour "_Color".
  std::shared_ptr<eng::Material> mat;

  void ShowClick();
  void ShowPressing();
  // Starts the current look's time again.
  void ResetSelf();
  // The effect goes: at once in the tap look, after a fade in the pressing look.
  void Close();

  bool closeScheduled() const { return closeCall_.IsActive(); }
  const eng::Tween& longPressTween() const { return longPressTween_; }

  static void DeclareFields(eng::Fields<EffectClock>& f) {
    f.Add("disapperTime", &EffectClock::disapperTime);
    f.Add("clickObj", &EffectClock::clickObj);
    f.Add("pressObj", &EffectClock::pressObj);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScheduleClose();
  void CancelClose();
  void Disappear();

  eng::Sequence closeCall_;
  eng::Tween longPressTween_;
};
