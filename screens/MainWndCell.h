#pragma once
// A row of the home and search lists: a song (cover, name, best stars or crowns, badges, lock
// state, favourite), an own-song row, or one of the favourites tag's marker rows; a song that
// opens a section on the first tag carries the section header above it.
#include <vector>

#include "core/tables/MainUIData.h"
#include "screens/CellForPlaySong.h"
#include "screens/HeadRotate.h"
#include "screens/HomeListEntry.h"

class MainWndCell : public CellForPlaySong {
  ENG_COMPONENT(MainWndCell)

 public:
  static constexpr const char* kPlayButton = "000";
  static constexpr const char* kUnfavouriteButton = "003";
  static constexpr int kHeaderEffectRoots = 5;
  static constexpr float kLockedBadgeX = -150;
  static constexpr float kOpenBadgeX = 54.4f;


  eng::Ref<eng::GameObject> MainItem, FavouriteItem, DiyItem;
  eng::Ref<eng::GameObject> bg1, firstBg, recommondFlag, showFlag, classicFlag;
  eng::Ref<eng::GameObject> isColletBtn, noColletBtn, bgButton;
  std::vector<eng::Ref<eng::GameObject>> starList, starGroup, crownList, crownGroup;
  eng::Ref<eng::GameObject> tagGroup, hardGroup;
  eng::Ref<eng::Text> doublePrice;
  eng::Ref<eng::Image> sectionImage;
  // Turns the cover while the row's song previews; a recycled cell points it at its new song.
  eng::Ref<HeadRotate> coverRotate;

  // Shows an entry; closeTag hides the section header (the search list).
  void Init(const HomeListEntry& data, int index, bool closeTag);
  // Redraws the song row.
  void RefreshUI(int index = 0);

  // Starts the song's run.
  void OnPlayBtnClick();
  void OnBgButtonClick();
  void OnCollectBtnClick();
  void OnNotCollectBtnClick();
  void OnBGMChanged(const std::string& name);
  // When the row opens a section, the home window takes the section's colours.
  void CheckBGChange(bool show);
  void EnterGame() override;

  static void DeclareFields(eng::Fields<MainWndCell>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ShowsHeader() const;
  void ShowHeader(const MainUIData& row);
  void ShowFavourite(bool favourite);
  void DrawBadges(bool available);

  bool closeTag_ = false;
  eng::ListenerId bgmChanged_ = 0;
};
