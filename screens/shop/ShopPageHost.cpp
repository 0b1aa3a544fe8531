#include "screens/shop/ShopPageHost.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Template.h"
#include "ui/window/UIPrefabLoader.h"

namespace ShopPageHost {

eng::GameObject* Show(eng::GameObject* homeRoot, bool shown) {
  if (!homeRoot) return nullptr;
  eng::GameObject* page = homeRoot->Find(kTemplateName);
  if (!page) {
    if (!shown) return nullptr;
    const auto source = UIPrefabLoader::Load(ResType::uiWnd, kTemplateName);
    if (!source) return nullptr;
    page = eng::Instantiate(source, homeRoot);
    page->SetName(kTemplateName);
    // Drawn under the bottom bar, so the tabs stay reachable.
    if (eng::GameObject* bottom = homeRoot->Find(kBottomBar)) page->SetSiblingIndex(bottom->GetSiblingIndex());
  }
  if (page->activeSelf() != shown) page->SetActive(shown);
  return page;
}

}  // namespace ShopPageHost
