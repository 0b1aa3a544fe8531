#include "screens/RegisterHomeComponents.h"

#include "engine/kernel/Fields.h"
#include "screens/HeadRotate.h"
#include "screens/MainWndCell.h"
#include "screens/MainWndList.h"
#include "screens/MusicWaver.h"
#include "screens/settings/RegisterSettingsComponents.h"

void RegisterHomeComponents() {
  eng::FieldRegistry::Register<MainWndCell>();
  eng::FieldRegistry::Register<MainWndList>();
  eng::FieldRegistry::Register<MusicWaver>();
  eng::FieldRegistry::Register<HeadRotate>();
  // The home template holds the settings page.
  RegisterSettingsComponents();
}
