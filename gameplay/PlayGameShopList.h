/*
 * Declares the delegate through which a recycling list shows the skin rows held here, all cells
 * having one fixed size and coming from one template.
 */
#pragma once
// The pre-game skin list: every skin of the table as a cell of the recycling list under it.
#include <vector>

#include "core/tables/SkinData.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/TemplateRef.h"
#include "engine/ui/RecyclingListView.h"

class PlayGameShopList : public eng::Component, public eng::IRecyclingListViewDelegate {
  ENG_COMPONENT(PlayGameShopList)
 public:
  static constexpr float kCellSize = 190;

  eng::Ref<eng::RecyclingListView> scroller;
  eng::TemplateRef cellTemplate;
  // Cells are initialised with pointers into this vector, so a change to it needs a reload, which
  // InitData does once this object is the delegate.
  std::vector<SkinData> data;

  void InitData(const std::vector<SkinData>& rows);

  int GetNumberOfCells(eng::RecyclingListView& list) override;
  float GetCellViewSize(eng::RecyclingListView& list, int dataIndex) override;
  eng::ListCellView* GetCellView(eng::RecyclingListView& list, int dataIndex, int cellIndex) override;

  static void DeclareFields(eng::Fields<PlayGameShopList>& f) {
    f.Add("scroller", &PlayGameShopList::scroller).Add("cellTemplate", &PlayGameShopList::cellTemplate);
  }

 protected:
  void Start() override;
};
