/*
 * Registers the components of both skin shops with the field registry, after the scroll widgets
 * they build on. One call covers the home page and the pre-game list.
 */
#include "screens/shop/SkinShopComponents.h"

#include "engine/kernel/Fields.h"
#include "gameplay/PlayGameShopList.h"
#include "gameplay/PlayGameShopWnd.h"
#include "screens/shop/PageList.h"
#include "screens/shop/ShopPage.h"
#include "screens/shop/ShopPreview.h"
#include "screens/shop/ShopWndCell.h"
#include "screens/shop/ShopWndList.h"
#include "ui/widgets/RegisterScrollWidgets.h"

void RegisterSkinShopComponents() {
  RegisterScrollWidgets();  // the carousel's list and drag view
  eng::FieldRegistry::Register<ShopWndCell>();
  // Its declaration also includes the fields of DragScrollLIst, so the base list's references are
  // bound along with its own.
  eng::FieldRegistry::Register<ShopWndList>();
  eng::FieldRegistry::Register<ShopPreview>();
  eng::FieldRegistry::Register<PageList>();
  eng::FieldRegistry::Register<ShopPage>();
  eng::FieldRegistry::Register<PlayGameShopList>();
  eng::FieldRegistry::Register<PlayGameShopWnd>();
}
