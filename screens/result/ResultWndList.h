#pragma once
// The result window's recommendation list: in test group "star5", once a game was played, the
// star-reward bar comes first; then one song cell per recommended song.
#include <vector>

#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/TemplateRef.h"
#include "engine/ui/RecyclingListView.h"
#include "screens/HomeListEntry.h"

class ResultWndList : public eng::Component, public eng::IRecyclingListViewDelegate {
  ENG_COMPONENT(ResultWndList)

 public:
  static constexpr float kRewardRowHeight = 195;
  static constexpr float kSongRowHeight = 222;

  void InitData(std::vector<HomeListEntry> datas, int dataIndex);
  const std::vector<HomeListEntry>& rows() const { return _data; }

  int GetNumberOfCells(eng::RecyclingListView& scroller) override;
  float GetCellViewSize(eng::RecyclingListView& scroller, int dataIndex) override;
  eng::ListCellView* GetCellView(eng::RecyclingListView& scroller, int dataIndex, int cellIndex) override;

  eng::Ref<eng::RecyclingListView> scroller;
  eng::TemplateRef cellTemplate;
  eng::TemplateRef rewardItem;

  static void DeclareFields(eng::Fields<ResultWndList>& f);

 protected:
  void Start() override;

 private:
  std::vector<HomeListEntry> _data;
};
