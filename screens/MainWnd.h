#pragma once
// The home window: the song list by tag, which remembers where the player left each tag, and the
// home music.
#include <any>
#include <optional>
#include <vector>

#include "screens/HomeListEntry.h"
#include "screens/TagScrollMemory.h"
#include "ui/window/Window.h"

class MainWnd : public Window<MainWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"MainWnd"};
  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Main; }

  static constexpr const char* kShopRedPointPath = "Bottom/BottomToggleGroup/Shop/RedPoint";

  bool OnOpen(std::any obj) override;
  void OnActive() override;
  // The player opened the shop tab: its dot is seen for today, and the skin shop page shows.
  void OnShopTabSelected();
  void ShowShopPage(bool shown);

  int tagIndex = 0;
  int defualtIndex = 0;

  // Rebuilds the list for the tag; a place remembered for it is jumped to once.
  void RefreshUI(int index);
  // The player picks another tag while the list's first visible row is firstVisibleIndex.
  void SelectTag(int index, int firstVisibleIndex);
  // The song of the last run, else the first song; nothing without songs.
  void PlayBGM();

  const std::vector<HomeListEntry>& entries() const { return entries_; }
  // Where the last build asked the list to jump; none for the top.
  std::optional<int> lastJump() const { return lastJump_; }

 private:
  std::vector<HomeListEntry> entries_;
  std::optional<int> lastJump_;
  TagScrollMemory scrollMemory_;
};
