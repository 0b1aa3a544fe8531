/*
 * Feeds the field registry one type at a time, then calls two other registration functions, so a
 * single call covers the field's own components and those its templates borrow. A new component of
 * the field needs its own line here.
 */
#include "gameplay/RegisterFieldComponents.h"

#include "engine/kernel/Fields.h"
#include "gameplay/ColorThemes.h"
#include "gameplay/GoldPathItem.h"
#include "gameplay/PathDeathItem.h"
#include "gameplay/PathItem.h"
#include "gameplay/PlayingCom.h"
#include "gameplay/PlayingWndBg.h"
#include "gameplay/VagueArea.h"
#include "ui/localisation/RegisterLocalisationComponents.h"

void RegisterFieldComponents() {
  eng::FieldRegistry::Register<PathItem>();
  eng::FieldRegistry::Register<VagueArea>();
  eng::FieldRegistry::Register<PathDeathItem>();
  eng::FieldRegistry::Register<GoldPathItem>();
  eng::FieldRegistry::Register<PlayingCom>();
  eng::FieldRegistry::Register<PlayingWndBg>();
  RegisterColorThemeComponents();  // the field's effects carry colour records
  RegisterLocalisationComponents();  // the start tile's label is translated
}
