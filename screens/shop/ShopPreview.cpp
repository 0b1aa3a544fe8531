/*
 * Fills one pager page from a skin row, taking the icon from the same atlas as the carousel cells
 * and looking the name up as a localisation key.
 */
#include "screens/shop/ShopPreview.h"

#include "reskit/SpriteMgr.h"
#include "screens/shop/ShopWndCell.h"
#include "ui/localisation/LanguageManager.h"

void ShopPreview::Init(const SkinData& skinData) {
  data = skinData;
  if (previewImage) previewImage->SetSprite(SpriteMgr::Instance()->GetSprite(ShopWndCell::kIconAtlas, data.IconImage));
  if (shopItemName) {
    shopItemName->SetText(LanguageManager::GetString(data.SkinName));
    LanguageManager::ValidateText(*shopItemName);
  }
}
