/*
 * Feeds skin rows to the recycling list: Start registers this object as the delegate, InitData
 * replaces the rows, and the list then asks back for counts, sizes and cells.
 */
#include "gameplay/PlayGameShopList.h"

#include "screens/shop/ShopWndCell.h"

void PlayGameShopList::Start() {
  if (scroller) scroller->SetDelegate(this);
}

void PlayGameShopList::InitData(const std::vector<SkinData>& rows) {
  data = rows;
  // Before Start has registered the delegate the rows are only stored, since a reload would not
  // ask this object.
  if (scroller && scroller->delegate() == this) scroller->ReloadData();
}

int PlayGameShopList::GetNumberOfCells(eng::RecyclingListView&) { return static_cast<int>(data.size()); }

float PlayGameShopList::GetCellViewSize(eng::RecyclingListView&, int) { return kCellSize; }

eng::ListCellView* PlayGameShopList::GetCellView(eng::RecyclingListView& list, int dataIndex, int) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(data.size())) return nullptr;
  auto* cell = list.GetCellView<ShopWndCell>(cellTemplate);
  if (!cell) return nullptr;
  cell->Init(&data[dataIndex], &list, ShopType::PlayGamePage);
  cell->RerfreshUI();  // a reused cell is already enabled and would keep its old skin
  return cell;
}
