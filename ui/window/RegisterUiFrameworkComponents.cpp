/*
 * Fills the field registry in one call, first through the registration functions of the engine's
 * UI and render types and of the kit, then with the framework's own components one by one. It has
 * to run before a template that uses these types is created.
 */
#include "ui/window/RegisterUiFrameworkComponents.h"

#include "engine/kernel/Fields.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "reskit/RegisterReskitComponents.h"
#include "ui/effects/CanvasAutoSet.h"
#include "ui/effects/ClickEffectHandler.h"
#include "ui/effects/EffectClock.h"
#include "ui/effects/ParticleSystemDepth.h"
#include "ui/effects/ParticleSystemDepthAuto.h"
#include "ui/window/SetCanvasBounds.h"
#include "ui/effects/SortOrder.h"
#include "ui/window/Toast.h"
#include "ui/effects/TweenEffect.h"
#include "ui/effects/UIEffectClip.h"
#include "ui/effects/UIEffectScaleController.h"
#include "ui/window/UIHandler.h"
#include "ui/window/UIRoot.h"

void RegisterUiFrameworkComponents() {
  eng::RegisterUiComponents();
  eng::RegisterRenderComponents();
  RegisterReskitComponents();
  // Register is a template over the component class, so a new component needs its header included
  // above as well as its own line here.
  eng::FieldRegistry::Register<UIRoot>();
  eng::FieldRegistry::Register<Toast>();
  eng::FieldRegistry::Register<SetCanvasBounds>();
  eng::FieldRegistry::Register<UIHandler>();
  eng::FieldRegistry::Register<TweenEffect>();
  eng::FieldRegistry::Register<ClickEffectHandler>();
  eng::FieldRegistry::Register<EffectClock>();
  eng::FieldRegistry::Register<SortOrder>();
  eng::FieldRegistry::Register<ParticleSystemDepth>();
  eng::FieldRegistry::Register<ParticleSystemDepthAuto>();
  eng::FieldRegistry::Register<CanvasAutoSet>();
  eng::FieldRegistry::Register<UIEffectClip>();
  eng::FieldRegistry::Register<UIEffectScaleController>();
}
