/*
 * Two signals lead to Snap: the drag state from sList and the scrolling flag from scroller. While
 * onDrag is set, changes of the scrolling flag are ignored. When the drag stops, Snap runs at once
 * if the list is still, otherwise on the change to not scrolling. Snap stores the row in
 * selectIndex, from which Middle works out the row to report.
 */
#include "ui/widgets/DragScrollLIst.h"

namespace {

// Indices from -100 on: the plain % would give a negative row.
int Wrap(int index, int count) {
  // With 5 rows, kNoSelection plus 2 is -98: the inner % gives -3, adding 5 gives 2.
  return count > 0 ? ((index % count) + count) % count : 0;
}

}  // namespace

void DragScrollLIst::Awake() {
  eng::Ref<DragScrollLIst> self(this);
  if (eng::RecyclingListView* list = scroller.Get()) {
    // The delegate goes in before the reload, which needs it for the cell count.
    list->SetDelegate(this);
    list->ReloadData();
    scrollingListener_ = list->scrollingChanged.AddListener([self](bool scrolling) {
      if (self) self->OnScrollingChanged(scrolling);
    });
    list->reduceSpeed = true;
  }
  if (ScrollViewForList* view = sList.Get()) {
    dragListener_ = view->OnListDragChaned.AddListener([self](ListDragState dragState) {
      if (self) self->OnListDragChanged(dragState);
    });
  }
}

void DragScrollLIst::OnDestroy() {
  if (scroller) scroller->scrollingChanged.RemoveListener(scrollingListener_);
  if (sList) sList->OnListDragChaned.RemoveListener(dragListener_);
}

int DragScrollLIst::GetNumberOfCells(eng::RecyclingListView&) {
  return static_cast<int>(data.size());
}

// Placeholder size, like the null cell below: a carousel has to override both to show rows.
float DragScrollLIst::GetCellViewSize(eng::RecyclingListView&, int) {
  return 0;
}

eng::ListCellView* DragScrollLIst::GetCellView(eng::RecyclingListView&, int, int) {
  return nullptr;
}

void DragScrollLIst::OnListDragChanged(ListDragState dragState) {
  if (!Snaps()) return;
  if (dragState == ListDragState::OnDrag) {
    onDrag = true;
    return;
  }
  onDrag = false;
  // Still gliding: the snap comes when the glide stops.
  if (scroller && !scroller->isScrolling()) Snap();
}

void DragScrollLIst::OnScrollingChanged(bool scrolling) {
  if (onDrag || !Snaps()) return;
  if (!scrolling) {
    Snap();
  } else if (OnScrollMoveStart) {
    OnScrollMoveStart(Middle());
  }
}

int DragScrollLIst::Middle() const {
  return Wrap(selectIndex + kMiddleOffset, static_cast<int>(data.size()));
}

void DragScrollLIst::Snap() {
  eng::RecyclingListView* list = scroller.Get();
  if (!list || data.empty()) return;
  const int first = list->StartCellViewIndex();
  if (first < 0) return;  // nothing shown to rest on
  // The start index can lie beyond the rows: 8 with 5 rows is row 3, and Middle then gives (3 + 2)
  // % 5 = 0.
  int index = first % static_cast<int>(data.size());
  // A quirk the carousel has always had: a rest on row 2 moves on to row 3.
  if (index == 2) index = 3;
  // Stored before the jump, because the landing callback reads it through Middle.
  selectIndex = index;
  eng::Ref<DragScrollLIst> self(this);
  list->JumpToDataIndex(
      index, 0, kJumpCellOffset, true, eng::Ease::Linear, kJumpSeconds,
      [self] {
        if (self && self->OnScrollMoveEnd) self->OnScrollMoveEnd(self->Middle());
      },
      eng::LoopJumpDirection::Closest);
}
