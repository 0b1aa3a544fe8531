#pragma once
// The one-time guide picture over the prepare page of a new player's first run.
#include <any>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "ui/window/Window.h"

class GuideWnd : public Window<GuideWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"GuideWnd"};
  static constexpr const char* kPage = "guide";
  static constexpr const char* kOkButton = "501";
  static constexpr const char* kOkSound = "sound_2001";
  // The picture of how to tap, from the loading screen's guide pictures.
  static constexpr const char* kPicture = "guide_01";

  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Guide; }
  // obj: the id (int) of the song being prepared.
  bool OnOpen(std::any obj) override;
  void OnActive() override;
  bool OnClose() override;
  void OnOkBtnClick();

  eng::Ref<eng::Button> okBtn;

 private:
  int songId_ = 0;
  eng::ListenerId okListener_ = 0;
};
