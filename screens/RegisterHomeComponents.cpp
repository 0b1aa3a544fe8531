#include "screens/RegisterHomeComponents.h"

#include "engine/kernel/Fields.h"
#include "screens/DIYSearchWnd.h"
#include "screens/HeadRotate.h"
#include "screens/MainWndCell.h"
#include "screens/MainWndList.h"
#include "screens/MusicWaver.h"
#include "screens/settings/RegisterSettingsComponents.h"
#include "screens/shop/SkinShopComponents.h"

void RegisterHomeComponents() {
  eng::FieldRegistry::Register<MainWndCell>();
  eng::FieldRegistry::Register<MainWndList>();
  eng::FieldRegistry::Register<MusicWaver>();
  eng::FieldRegistry::Register<HeadRotate>();
  // The home template holds the settings and shop pages, and its cell the own-song row.
  RegisterSettingsComponents();
  RegisterSkinShopComponents();
  RegisterSearchComponents();
}
