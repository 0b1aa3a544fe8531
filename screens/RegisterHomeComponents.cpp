#include "screens/RegisterHomeComponents.h"

#include "engine/kernel/Fields.h"
#include "screens/MainWndCell.h"
#include "screens/MainWndList.h"
#include "screens/settings/RegisterSettingsComponents.h"

void RegisterHomeComponents() {
  eng::FieldRegistry::Register<MainWndCell>();
  eng::FieldRegistry::Register<MainWndList>();
  // The home template holds the settings page.
  RegisterSettingsComponents();
}
