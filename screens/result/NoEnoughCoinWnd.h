#pragma once
// Too few coins for a song or a skin: the coins against the price, the song's preview at once, and
// an unlock by rewarded video instead; the skip button shows after 2 s.
#include <any>
#include <string>

#include "core/GameClock.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"
#include "screens/result/GiftWindowParts.h"
#include "services/IAdRewarded.h"
#include "ui/window/Window.h"

class NoEnoughCoinWnd : public Window<NoEnoughCoinWnd>, public IAdRewarded {
 public:
  enum class NoEnoughCoinType { Song = 0, Skin = 1 };
  static constexpr WindowPrefabAttribute kWindowPrefab{"NoEnoughCoinWnd"};
  static constexpr float kSkipAfterSeconds = 2;
  static constexpr const char* kNeedFormat = "<Color=#ff1800>{0}</Color>/{1}";
  static constexpr const char* kCloseSound = "sound_2004";
  static constexpr const char* kUnlockSound = "sound_2005";
  static constexpr const char* kPage = "insuffcient";
  static constexpr const char* kPreviewButton = "004";
  static constexpr const char* kVideoButton = "403";

  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Popup; }
  bool OnOpen(std::any obj) override;
  void OnActive() override;
  void Close() override;
  void OnAdRewarded(bool rewarded) override;

  void OnCloseBtnClick();
  void OnAdBtnClick();
  void OnSkipBtnClick();
  void OnPlaySongBtnClick();
  void OnStopSongBtnClick();
  void OnBgmChanged(const std::string& name);

  static std::string NeedText(int coins, int price);

  NoEnoughCoinType type = NoEnoughCoinType::Song;
  GiftWindowParts::Item item;
  GiftWindowParts::Head headParts;
  eng::Ref<eng::Button> closeBtn, adBtn, skipBtn;
  eng::Ref<eng::Text> needNum;
  eng::Ref<eng::Image> cricle;
  GameClock::ClockEventPtr ev;

 private:
  eng::ListenerId bgmListener_ = 0;
};
