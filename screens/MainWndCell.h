#pragma once
// A song row of the home and search lists.
#include "screens/CellForPlaySong.h"

class MainWndCell : public CellForPlaySong {
  ENG_COMPONENT(MainWndCell)

 public:
  static constexpr const char* kPlayButton = "000";

  // Starts the song's run.
  void OnPlayBtnClick();
  void EnterGame() override;

  static void DeclareFields(eng::Fields<MainWndCell>& f) { f.Include<CellForPlaySong>(); }
};
