#pragma once
// Touch feedback outside a run: every new press shows an effect under the finger, from a pool of
// at most five on the Guide layer; the effect follows a single finger while it slides.
//
// The state is one per process. The gate counts made effects up and disappearing ones down, so
// after reuse it falls below the number of visible effects (even below zero) and lets every tap
// through; that drift is how the feedback has always behaved.
#include <deque>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/EffectClock.h"

class ClickEffectHandler : public eng::Component {
  ENG_COMPONENT(ClickEffectHandler)
 public:
  static constexpr int maxEffectCount = 5;
  static constexpr const char* kEffectName = "1003";

  static bool ShowClickEffect() { return showClickEffect; }
  // Off hides every pooled effect at once; taps then show nothing.
  static void SetShowClickEffect(bool on);

  static int NowEffectCount() { return nowEffectCount; }
  static int NowFingerId() { return nowFingerId; }
  static const std::deque<eng::Ref<eng::RectTransform>>& EffectList() { return effectList; }
  // A pixel position (y up) in main-canvas units; the origin without a screen or UI root.
  static eng::Vector2 ToCanvas(eng::Vector2 pixels);

  // Forgets the pool and the counters (tests).
  static void ResetForTest();

  // Not used: effects are placed in canvas units.
  eng::Ref<eng::Camera> uiCamera;

 protected:
  void Update() override;

 private:
  static void ShowAtNewPress();
  static EffectClock* MakeEffect(eng::Vector2 at);
  static EffectClock* ReuseOldest(eng::Vector2 at);
  static void FollowFinger();

  static inline bool showClickEffect = true;
  static inline std::deque<eng::Ref<eng::RectTransform>> effectList;
  static inline int nowEffectCount = 0;
  static inline int nowFingerId = -1;
  static inline eng::Ref<EffectClock> oldEffect;
};
