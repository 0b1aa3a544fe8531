/*
 * Registers the debug panel's three component types with the field registry, for use by the
 * panel's template.
 */
#include "screens/debug/RegisterDebugComponents.h"

#include "engine/kernel/Fields.h"
#include "screens/debug/DebugDoorPopPage.h"
#include "screens/debug/DebugItem.h"
#include "screens/debug/LogConsole.h"

void RegisterDebugComponents() {
  eng::FieldRegistry::Register<DebugItem>();
  eng::FieldRegistry::Register<DebugDoorPopPage>();
  eng::FieldRegistry::Register<LogConsole>();
}
