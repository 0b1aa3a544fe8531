#pragma once
// Base of the looped carousels: after a drag, or a glide that stops by itself, it snaps the list
// to a cell and reports the cell that ends up in the middle of five. Carousels of 4 or fewer
// items never snap.
#include <any>
#include <functional>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/RecyclingListView.h"
#include "ui/widgets/ScrollViewForList.h"

class DragScrollLIst : public eng::Component, public eng::IRecyclingListViewDelegate {
  ENG_COMPONENT(DragScrollLIst)
 public:
  static constexpr int kMinSnappingItems = 5;
  static constexpr int kNoSelection = -100;
  // The middle of five visible cells, counted from the first.
  static constexpr int kMiddleOffset = 2;
  static constexpr float kJumpCellOffset = 0.5f;
  static constexpr float kJumpSeconds = 0.1f;

  bool onDrag = false;
  int selectIndex = kNoSelection;
  // The list's rows; what they are is the carousel's business.
  std::vector<std::any> data;
  eng::Ref<ScrollViewForList> sList;
  eng::Ref<eng::RecyclingListView> scroller;
  std::function<void(int)> OnScrollMoveEnd;
  std::function<void(int)> OnScrollMoveStart;

  // ---- list delegate, overridden by the carousel ----
  int GetNumberOfCells(eng::RecyclingListView& list) override;
  float GetCellViewSize(eng::RecyclingListView& list, int dataIndex) override;
  eng::ListCellView* GetCellView(eng::RecyclingListView& list, int dataIndex, int cellIndex) override;

  void OnListDragChanged(ListDragState dragState);
  void OnScrollingChanged(bool scrolling);
  // Jumps to the cell the list rests on and reports the middle one when it lands.
  void Snap();

  static void DeclareFields(eng::Fields<DragScrollLIst>& f) {
    f.Add("sList", &DragScrollLIst::sList);
    f.Add("scroller", &DragScrollLIst::scroller);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Snaps() const { return static_cast<int>(data.size()) >= kMinSnappingItems; }
  int Middle() const;

  eng::ListenerId scrollingListener_ = 0;
  eng::ListenerId dragListener_ = 0;
};
