#pragma once
// The home window as start-up opens it: the home background, the tinted layer, an empty song
// page and the bottom bar. The song list, tabs and pages are built with the home screen itself.
#include "ui/window/Window.h"

class MainWnd : public Window<MainWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"MainWnd"};
  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Main; }
};
