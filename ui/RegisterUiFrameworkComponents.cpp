#include "ui/RegisterUiFrameworkComponents.h"

#include "engine/kernel/Fields.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "reskit/RegisterReskitComponents.h"
#include "ui/ClickEffectHandler.h"
#include "ui/EffectClock.h"
#include "ui/SetCanvasBounds.h"
#include "ui/Toast.h"
#include "ui/TweenEffect.h"
#include "ui/UIHandler.h"
#include "ui/UIRoot.h"

void RegisterUiFrameworkComponents() {
  eng::RegisterUiComponents();
  eng::RegisterRenderComponents();
  RegisterReskitComponents();
  eng::FieldRegistry::Register<UIRoot>();
  eng::FieldRegistry::Register<Toast>();
  eng::FieldRegistry::Register<SetCanvasBounds>();
  eng::FieldRegistry::Register<UIHandler>();
  eng::FieldRegistry::Register<TweenEffect>();
  eng::FieldRegistry::Register<ClickEffectHandler>();
  eng::FieldRegistry::Register<EffectClock>();
}
