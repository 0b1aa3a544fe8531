#pragma once
// A song row of the search list: a table song drawn with its lock state (the home list's song
// cell), or an own song through its DIYItemCell child.
#include "engine/ui/Text.h"
#include "screens/DIYItemCell.h"
#include "screens/MainWndCell.h"
#include "screens/SearchRows.h"

class SearchSongCell : public MainWndCell {
  ENG_COMPONENT(SearchSongCell)

 public:
  eng::Ref<eng::Text> authorName;  // the song name is the base cell's
  eng::Ref<eng::GameObject> songRoot;
  eng::Ref<DIYItemCell> diyItem;

  void Init(const SearchEntry& entry, int dataIndex);

  static void DeclareFields(eng::Fields<SearchSongCell>& f) {
    f.Include<MainWndCell>();
    f.Add("authorName", &SearchSongCell::authorName)
        .Add("songRoot", &SearchSongCell::songRoot)
        .Add("diyItem", &SearchSongCell::diyItem);
  }
};

// A header row of the search list: one of its three looks.
class SearchListCell : public eng::ListCellView {
  ENG_COMPONENT(SearchListCell)

 public:
  eng::Ref<eng::GameObject> noResult, mostPopular, diyText;

  void Init(DiyItemType marker);

  static void DeclareFields(eng::Fields<SearchListCell>& f) {
    f.Include<eng::ListCellView>();
    f.Add("noResult", &SearchListCell::noResult)
        .Add("mostPopular", &SearchListCell::mostPopular)
        .Add("diyText", &SearchListCell::diyText);
  }
};
