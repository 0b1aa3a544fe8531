#pragma once
// The red marker left where a tap on empty lane area missed. A survivable miss's marker fades and
// travels with the front tile; a fatal one blinks, holds the run in Reding, and for a miss before
// the front tile reached the touch line leads to the revive offer when it disappears.
#include <memory>

#include "core/ClockEvent.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class PathDeathItem : public eng::Component {
  ENG_COMPONENT(PathDeathItem)
 public:
  static constexpr int kFatalBeforeLine = 0;
  static constexpr int kFatalAfterLine = 1;
  static constexpr int kSurvivable = 2;
  // Used when the template's own value is not positive.
  static constexpr float kDefaultFadeSpeed = 0.15f;
  static constexpr float kDefaultLiveTime = 1.5f;

  eng::Ref<eng::Image> uiImage;
  float fadeSpeed = 0;
  float liveTime = 0;
  int deathType = 0;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::RectTransform> targetRect;

  void Init(int _deathType);

  static void DeclareFields(eng::Fields<PathDeathItem>& f);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Blink();

  std::shared_ptr<ClockEvent> lifeTimer_;
  bool started_ = false;
  bool expired_ = false;
};
