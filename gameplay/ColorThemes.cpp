/*
 * Registers the colour component types and builds the controller with its light for a run scene.
 */
#include "gameplay/ColorThemes.h"

#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Light.h"
#include "gameplay/ColorController.h"
#include "gameplay/EffectColorChange.h"
#include "gameplay/GameRoadChange.h"
#include "gameplay/MaterialColorRecord.h"
#include "gameplay/ModifyColorrrrr.h"

void RegisterColorThemeComponents() {
  eng::FieldRegistry::Register<ColorController>();
  eng::FieldRegistry::Register<MaterialColorRecord>();
  eng::FieldRegistry::Register<ModifyColorrrrr>();
  eng::FieldRegistry::Register<GameRoadChange>();
  eng::FieldRegistry::Register<EffectColorChange>();
}

void BuildSceneColours() {
  eng::Light* light = eng::GameObject::Create("Scene Light")->AddComponent<eng::Light>();
  ColorController* controller = eng::GameObject::Create("ColorController")->AddComponent<ColorController>();
  // The light has to be assigned before the set is applied, since the controller skips its light
  // rows while mLight is empty. The light's colour would then wait for the next set.
  controller->mLight = eng::Ref<eng::Light>(light);
  controller->SetOriginalColor(0);
}
