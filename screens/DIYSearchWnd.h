#pragma once
// The search window over home: table songs found by name or author with suggestions below, or
// (device mode) the music files of the own-song scan, ready to import.
#include <any>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListView.h"
#include "screens/SearchRows.h"
#include "ui/window/Window.h"

// The list delegate: song and own-song rows get a song cell, markers a header cell.
class SearchWndList : public eng::IRecyclingListViewDelegate {
 public:
  static constexpr const char* kSongCell = "UIPrefabs/SearchSongCell";
  static constexpr const char* kHeaderCell = "UIPrefabs/SearchListCell";

  void Attach(eng::RecyclingListView* scroller);
  void InitData(std::vector<SearchEntry> datas, int dataIndex);
  const std::vector<SearchEntry>& data() const { return _data; }

  int GetNumberOfCells(eng::RecyclingListView& scroller) override;
  float GetCellViewSize(eng::RecyclingListView& scroller, int dataIndex) override;
  eng::ListCellView* GetCellView(eng::RecyclingListView& scroller, int dataIndex, int cellIndex) override;

 private:
  std::vector<SearchEntry> _data;
  eng::Ref<eng::RecyclingListView> scroller_;
  eng::TemplateRef songCell_{kSongCell};
  eng::TemplateRef headerCell_{kHeaderCell};
};

class SearchPage : public eng::Component {
  ENG_COMPONENT(SearchPage)

 public:
  SearchEnum type = SearchEnum::mainSearch;
  std::vector<SearchEntry> listData;
  eng::Ref<eng::InputField> inputField;
  eng::Ref<eng::Button> cancelBtn, clearBtn;
  eng::Ref<eng::RecyclingListView> scroller;
  SearchWndList list;

  void Init(int loadType);
  void Refresh(const std::string& str);
  void OnInputChanged(const std::string& text);
  void OnClearBtnClick();
  void OnCancelBtnClick();

  static void DeclareFields(eng::Fields<SearchPage>& f) {
    f.Add("inputField", &SearchPage::inputField)
        .Add("cancelBtn", &SearchPage::cancelBtn)
        .Add("clearBtn", &SearchPage::clearBtn)
        .Add("list", &SearchPage::scroller);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine FocusNextFrame();
  eng::ListenerId inputListener_ = 0;
};

class DIYSearchWnd : public Window<DIYSearchWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"DIYSearchWnd"};

  SearchPage* page = nullptr;

  // obj: the mode, a SearchEnum or its int.
  bool OnOpen(std::any obj) override;
  void OnActive() override;
  bool OnClose() override;
};

// Makes the search window's components known to templates.
void RegisterSearchComponents();
