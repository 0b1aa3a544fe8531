#pragma once
// The home shop's looped carousel of skin cells, and the large previews paged above it. Both
// follow the previewed skin; the carousel keeps it in the middle of five cells.
#include <any>
#include <vector>

#include "core/tables/SkinData.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/kernel/TemplateRef.h"
#include "screens/shop/PageList.h"
#include "screens/shop/ShopPreview.h"
#include "screens/shop/ShopWndCell.h"
#include "ui/widgets/DragScrollLIst.h"

class ShopWndList : public DragScrollLIst {
  ENG_COMPONENT(ShopWndList)
 public:
  static constexpr int kMinEntries = 5;
  static constexpr float kCellShareOfWidth = 0.25f;

  // Every enabled skin cell redraws on it.
  static inline eng::Signal<> RefreshOnInit;

  eng::Ref<eng::GameObject> itemParent;
  eng::Ref<eng::GameObject> shopPreviewItem;  // an inactive preview to copy
  eng::Ref<PageList> pageList;
  eng::TemplateRef cellTemplate;
  std::vector<eng::Ref<ShopPreview>> shopPreviewList;

  // Rebuilds previews, pager and carousel from the rows; an entry of data is a SkinData, or empty
  // for a filler.
  void InitData(const std::vector<SkinData>& rows);
  // The data index the carousel jumps to so that the entry at index sits in the middle of five.
  static int CentreJumpIndex(int index, int entries);
  void OnScrollEnd(int index);
  void OnSkinChangeClick();
  void OnChangeRefresh(eng::ListCellView* cell);

  float GetCellViewSize(eng::RecyclingListView& list, int dataIndex) override;
  eng::ListCellView* GetCellView(eng::RecyclingListView& list, int dataIndex, int cellIndex) override;

  static void DeclareFields(eng::Fields<ShopWndList>& f) {
    f.template Include<DragScrollLIst>();
    f.Add("itemParent", &ShopWndList::itemParent)
        .Add("shopPreviewItem", &ShopWndList::shopPreviewItem)
        .Add("pageList", &ShopWndList::pageList)
        .Add("cellTemplate", &ShopWndList::cellTemplate);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void JumpToCentre(int index);
  float PageWidth() const;
  void PlaceOnPage(eng::GameObject* preview, int page) const;
  eng::ListenerId visibilityListener_ = 0;
};
