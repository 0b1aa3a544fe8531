/*
 * Runs the search page and feeds its recycling list. Opening the window passes a mode to
 * SearchPage::Init, which attaches the list delegate and calls Refresh; typing and the clear
 * button lead to Refresh too. Refresh builds rows through SearchRows from either the own-song scan
 * or the song table, then hands a copy to SearchWndList, which answers the scroller's questions
 * about count, height and cell. The window hides home while it is active and opens it again on
 * closing.
 */
#include "screens/DIYSearchWnd.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongDataManager.h"
#include "engine/kernel/GameObject.h"
#include "screens/DIYItemCell.h"
#include "screens/MainWnd.h"
#include "screens/SearchSongCell.h"
#include "services/DIYMgr.h"
#include "ui/window/GlobalFunc.h"

void RegisterSearchComponents() {
  eng::FieldRegistry::Register<SearchPage>();
  eng::FieldRegistry::Register<SearchSongCell>();
  eng::FieldRegistry::Register<SearchListCell>();
  eng::FieldRegistry::Register<DIYItemCell>();
}

// ---------------------------------------------------------------- list

void SearchWndList::Attach(eng::RecyclingListView* scroller) {
  scroller_ = eng::Ref<eng::RecyclingListView>(scroller);
  if (scroller) scroller->SetDelegate(this);
}

void SearchWndList::InitData(std::vector<SearchEntry> datas, int dataIndex) {
  // The rows are stored before the scroller is told to reload, because its callbacks read _data.
  // They are kept even when there is no scroller.
  _data = std::move(datas);
  eng::RecyclingListView* scroller = scroller_.Get();
  if (!scroller) return;
  scroller->ReloadData();
  // Index 0 means no jump; SearchPage passes 0 on each refresh.
  if (dataIndex > 0) scroller->JumpToDataIndex(dataIndex);
}

int SearchWndList::GetNumberOfCells(eng::RecyclingListView&) { return static_cast<int>(_data.size()); }

float SearchWndList::GetCellViewSize(eng::RecyclingListView&, int dataIndex) {
  // The index is not range-checked, so it must lie below the count given by GetNumberOfCells.
  return SearchRows::Height(_data[static_cast<size_t>(dataIndex)]);
}

eng::ListCellView* SearchWndList::GetCellView(eng::RecyclingListView& scroller, int dataIndex, int) {
  const SearchEntry& entry = _data[static_cast<size_t>(dataIndex)];
  // A marker entry is unpacked for its header cell, while a song cell receives the whole variant
  // and must tell the remaining kinds apart itself.
  if (const DiyItemType* marker = std::get_if<DiyItemType>(&entry)) {
    auto* cell = scroller.GetCellView<SearchListCell>(headerCell_);
    if (cell) cell->Init(*marker);
    return cell;
  }
  auto* cell = scroller.GetCellView<SearchSongCell>(songCell_);
  if (cell) cell->Init(entry, dataIndex);
  return cell;
}

// ---------------------------------------------------------------- page

void SearchPage::Init(int loadType) {
  type = static_cast<SearchEnum>(loadType);
  list.Attach(scroller.Get());
  // Clearing without notifying keeps OnInputChanged from running, so the Refresh below is the one
  // rebuild.
  if (inputField) inputField->SetTextWithoutNotify("");
  Refresh(std::string(SearchRows::kFirstStr));
  if (type == SearchEnum::mainSearch) StartRoutine(FocusNextFrame());
}

eng::Routine SearchPage::FocusNextFrame() {
  // Init runs inside the window's OnOpen, before the base has finished opening, so focus waits for
  // the next frame.
  co_await eng::NextFrame{};
  if (inputField) inputField->ActivateInputField();
}

void SearchPage::Refresh(const std::string& str) {
  if (type == SearchEnum::DiySearch) {
    listData = SearchRows::Device(DIYMgr::Instance()->ScanList(), str);
  } else {
    const auto rows = SongDataManager::Instance()->GetAllItem();
    const RecordDataMgr& records = *RecordDataMgr::Instance();
    // A missing song table counts as an empty one. A song counts as unlocked when its
    // UnlockSongList record is exactly 1.
    listData = SearchRows::Main(rows ? *rows : std::vector<SongData>{}, str, [&records](int id) {
      return records.GetRecordDataInt(RecordKey::UnlockSongList, id, 0) == 1;
    });
  }
  list.InitData(listData, 0);
}

void SearchPage::OnInputChanged(const std::string& text) { Refresh(text); }

void SearchPage::OnClearBtnClick() {
  if (inputField) inputField->SetTextWithoutNotify("");
  Refresh(std::string(SearchRows::kFirstStr));
}

void SearchPage::OnCancelBtnClick() {
  if (inputField) inputField->SetTextWithoutNotify("");
  if (DIYSearchWnd::Exist()) DIYSearchWnd::Instance()->Close();
}

void SearchPage::OnEnable() {
  if (inputField) inputListener_ = inputField->onValueChanged.AddListener([this](const std::string& t) { OnInputChanged(t); });
  if (clearBtn) clearBtn->onClick.AddListener([this] { OnClearBtnClick(); });
  if (cancelBtn) cancelBtn->onClick.AddListener([this] { OnCancelBtnClick(); });
}

void SearchPage::OnDisable() {
  // The input listener is removed by its id, leaving other listeners on the field in place; the
  // two buttons drop all of theirs.
  if (inputField && inputListener_) inputField->onValueChanged.RemoveListener(inputListener_);
  inputListener_ = 0;
  if (clearBtn) clearBtn->onClick.RemoveAllListeners();
  if (cancelBtn) cancelBtn->onClick.RemoveAllListeners();
}

// ---------------------------------------------------------------- window

bool DIYSearchWnd::OnOpen(std::any obj) {
  page = WndObject() ? WndObject()->GetComponentInChildren<SearchPage>(true) : nullptr;
  int mode = 0;
  // The pointer form of any_cast yields null on a type mismatch, so an int or a SearchEnum sets
  // the mode and other content leaves it at 0. This must happen before obj is moved into the base
  // call.
  if (const int* m = std::any_cast<int>(&obj)) mode = *m;
  if (const SearchEnum* m = std::any_cast<SearchEnum>(&obj)) mode = static_cast<int>(*m);
  if (page)
    page->Init(mode);
  else
    GameLog::Error("DIYSearchWnd: no SearchPage in the template");
  return Window::OnOpen(std::move(obj));
}

void DIYSearchWnd::OnActive() {
  if (MainWnd::Exist()) MainWnd::Instance()->Hide();
  Window::OnActive();
}

bool DIYSearchWnd::OnClose() {
  GlobalFunc::OpenWnd<MainWnd>();
  return Window::OnClose();
}
