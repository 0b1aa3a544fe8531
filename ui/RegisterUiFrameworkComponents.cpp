/*
 * Registers the components the UI framework is built from, in one call. It first runs the
 * registration functions of the engine's UI, the engine's rendering and reskit, then registers the
 * framework's own types one by one. A caller of this function therefore has no need to call those
 * three itself. A new framework component needs its header included here and a Register line in
 * the second part.
 */
#include "ui/RegisterUiFrameworkComponents.h"

#include "engine/kernel/Fields.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "reskit/RegisterReskitComponents.h"
#include "ui/CanvasAutoSet.h"
#include "ui/ClickEffectHandler.h"
#include "ui/EffectClock.h"
#include "ui/ParticleSystemDepth.h"
#include "ui/ParticleSystemDepthAuto.h"
#include "ui/SetCanvasBounds.h"
#include "ui/SortOrder.h"
#include "ui/Toast.h"
#include "ui/TweenEffect.h"
#include "ui/UIEffectClip.h"
#include "ui/UIEffectScaleController.h"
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
  eng::FieldRegistry::Register<SortOrder>();
  eng::FieldRegistry::Register<ParticleSystemDepth>();
  eng::FieldRegistry::Register<ParticleSystemDepthAuto>();
  eng::FieldRegistry::Register<CanvasAutoSet>();
  eng::FieldRegistry::Register<UIEffectClip>();
  eng::FieldRegistry::Register<UIEffectScaleController>();
}
