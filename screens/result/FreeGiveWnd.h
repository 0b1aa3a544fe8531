#pragma once
// The free gift that follows the reward popup: a song (previewed at once) or a skin under the title
// "surprise"; Play starts the song, or equips the skin and starts the next playable song.
#include <any>

#include "engine/kernel/Signal.h"
#include "screens/result/GiftWindowParts.h"
#include "ui/window/Window.h"

class FreeGiveWnd : public Window<FreeGiveWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"FreeGiveWnd"};
  static constexpr const char* kPlaySound = "sound_2001";
  static constexpr const char* kPlayButton = "000";

  bool OnOpen(std::any obj) override;
  void OnActive() override;
  void Close() override;
  void OnPlayClick();
  void OnPreviewPlay();
  void OnPreviewStop();
  void OnBgmChanged(const std::string& name);

  GiftWindowParts::Item gift;
  GiftWindowParts::Head headParts;
  eng::Ref<eng::Text> title;
  eng::Ref<eng::Button> closeBtn, adBtn;

 private:
  eng::ListenerId bgmListener_ = 0;
};
