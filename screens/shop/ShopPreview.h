#pragma once
// A large picture of one skin with its name, a page of the shop's pager.
#include "core/tables/SkinData.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopPreview : public eng::Component {
  ENG_COMPONENT(ShopPreview)
 public:
  SkinData data;
  eng::Ref<eng::Image> previewImage;
  eng::Ref<eng::Text> shopItemName;

  void Init(const SkinData& skinData);

  static void DeclareFields(eng::Fields<ShopPreview>& f) {
    f.Add("previewImage", &ShopPreview::previewImage).Add("shopItemName", &ShopPreview::shopItemName);
  }
};
