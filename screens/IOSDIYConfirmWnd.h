#pragma once
// Asks whether to import the one file handed over by the system (a file dropped on the window on
// the desktop): its name, a play button and a close button.
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/window/Window.h"

class IOSDIYConfirmWnd : public Window<IOSDIYConfirmWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"IOSDIYConfirmWnd"};

  bool OnOpen(std::any obj) override;
  void OnActive() override;
  bool OnClose() override;
  void OnPlayBtnClick();
  void OnCloseBtnClick();

  eng::Ref<eng::Text> musicName;
  eng::Ref<eng::Button> playBtn, closeBtn;

 private:
  eng::ListenerId playListener_ = 0, closeListener_ = 0;
};

// Receives the system's "song exported" message: the file is offered for import.
class SongImport {
 public:
  static void onSongExportFinish(const std::string& filePath);
};
