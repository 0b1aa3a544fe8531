#pragma once
// The in-run window: its template carries the playing field (PlayingCom), which builds itself when
// the window is made.
#include "ui/window/Window.h"

class PlayingWnd : public Window<PlayingWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"PlayingWnd"};
  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Main; }
};
