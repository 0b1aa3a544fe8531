/*
 * Feeds the recycling list view with the result window's rows. InitData builds the rows and
 * reloads the scroller, which then asks this delegate for the count, the heights and the cells.
 * Row heights and cell kinds are both decided from the same entry in _data, so the two always
 * agree on where the reward bar is.
 */
#include "screens/result/ResultWndList.h"

#include "core/RecordDataMgr.h"
#include "screens/result/ResultWnd.h"
#include "screens/result/ResultWndCell.h"
#include "screens/result/StarRewardItem.h"

void ResultWndList::DeclareFields(eng::Fields<ResultWndList>& f) {
  f.Add("scroller", &ResultWndList::scroller)
      .Add("cellTemplate", &ResultWndList::cellTemplate)
      .Add("rewardItem", &ResultWndList::rewardItem);
}

// InitData may already have set the delegate, so it is set here only when it differs.
void ResultWndList::Start() {
  if (scroller && scroller->delegate() != this) scroller->SetDelegate(this);
}

// Replaces all rows. They are stored even without a scroller, and must be complete before
// ReloadData, which makes the view query them. Scrolling comes last because positions depend on
// the new rows; a dataIndex of 0 or out of range leaves the position alone.
void ResultWndList::InitData(std::vector<HomeListEntry> datas, int dataIndex) {
  _data.clear();
  const RecordDataMgr& records = *RecordDataMgr::Instance();
  if (records.GamePlayStatisticsCount() > 0 && records.gameChannel == ResultWnd::kStar5Channel)
    _data.emplace_back(MainWndCellType::reward);
  const int songs = static_cast<int>(datas.size());
  for (HomeListEntry& e : datas) _data.push_back(std::move(e));
  if (!scroller) return;
  if (scroller->delegate() != this) scroller->SetDelegate(this);
  scroller->ReloadData();
  if (dataIndex > 0 && dataIndex < songs) scroller->SetScrollPosition(scroller->GetScrollPositionForDataIndex(dataIndex, eng::CellViewPosition::Before));
}

int ResultWndList::GetNumberOfCells(eng::RecyclingListView& /*scroller*/) { return static_cast<int>(_data.size()); }

float ResultWndList::GetCellViewSize(eng::RecyclingListView& /*scroller*/, int dataIndex) {
  const bool reward = dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()) && IsMarker(_data[dataIndex], MainWndCellType::reward);
  return reward ? kRewardRowHeight : kSongRowHeight;
}

// Returns null for an index out of range or an entry without a song. The index given to a cell
// counts the reward row: with the bar at 0, the first song gets 1.
eng::ListCellView* ResultWndList::GetCellView(eng::RecyclingListView& view, int dataIndex, int /*cellIndex*/) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
  const HomeListEntry& row = _data[dataIndex];
  if (IsMarker(row, MainWndCellType::reward)) {
    auto* bar = view.GetCellView<StarRewardItem>(rewardItem);
    if (bar) bar->Init();
    return bar;
  }
  const auto* song = std::get_if<std::shared_ptr<const SongData>>(&row);
  if (!song || !*song) return nullptr;
  auto* cell = view.GetCellView<ResultWndCell>(cellTemplate);
  if (cell) cell->Init(*song, dataIndex);
  return cell;
}
