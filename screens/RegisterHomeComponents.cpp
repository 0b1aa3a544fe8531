#include "screens/RegisterHomeComponents.h"

#include "engine/kernel/Fields.h"
#include "screens/MainWndCell.h"
#include "screens/MainWndList.h"

void RegisterHomeComponents() {
  eng::FieldRegistry::Register<MainWndCell>();
  eng::FieldRegistry::Register<MainWndList>();
}
