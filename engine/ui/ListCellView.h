#pragma once
// A cell of a recycling list view: the component at the root of a cell template. The list view
// tells it which cell and which data row it shows; game cells derive from it and fill themselves
// in when the list's delegate hands them out.
//
// A cell that scrolls out of view is deactivated and kept for reuse by cells of the same
// identifier, so a reused cell is enabled again, possibly before it is given its new row.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"

namespace eng {

class RecyclingListView;

class ListCellView : public Component {
  ENG_COMPONENT(ListCellView)
 public:
  // Cells are reused only by requests for the same identifier; empty: the template's name.
  const std::string& cellIdentifier() const { return cellIdentifier_; }
  void SetCellIdentifier(std::string identifier) { cellIdentifier_ = std::move(identifier); }

  // The cell's place among all cells of the list (in a looping list the data repeats, so several
  // cell indices show one data index), and the data row it shows; a cell waiting for reuse keeps
  // those it showed last.
  int cellIndex() const { return cellIndex_; }
  int dataIndex() const { return dataIndex_; }
  // True while the list shows it; false while it waits for reuse.
  bool active() const { return active_; }

  // Redraws the cell from its row; the list calls it on RefreshActiveCellViews.
  virtual void RefreshCellView() {}

  static void DeclareFields(Fields<ListCellView>& f) {
    f.Add("cellIdentifier", &ListCellView::cellIdentifier_);
  }

 private:
  friend class RecyclingListView;
  std::string cellIdentifier_;
  int cellIndex_ = 0;
  int dataIndex_ = 0;
  bool active_ = false;
};

}  // namespace eng
