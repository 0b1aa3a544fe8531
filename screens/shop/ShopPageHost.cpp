/*
 * Puts one copy of the shop template under the given page and hides the placeholder; later calls
 * find that copy by name and return it.
 */
#include "screens/shop/ShopPageHost.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Template.h"
#include "ui/window/UIPrefabLoader.h"

namespace ShopPageHost {

eng::GameObject* Fill(eng::GameObject* shopPage) {
  if (!shopPage) return nullptr;
  if (eng::GameObject* shop = shopPage->Find(kTemplateName)) return shop;
  const auto source = UIPrefabLoader::Load(ResType::uiWnd, kTemplateName);
  if (!source) return nullptr;
  eng::GameObject* shop = eng::Instantiate(source, shopPage);
  // Fill searches for this name, so without it a second call would add another shop.
  shop->SetName(kTemplateName);
  shop->SetSiblingIndex(0);  // under the resource bar the window adds to the page
  if (eng::GameObject* placeholder = shopPage->Find(kPlaceholder)) placeholder->SetActive(false);
  return shop;
}

}  // namespace ShopPageHost
