#pragma once
// The drawing layers of the UI root, lowest first. Each has its own canvas; `unknown` has none.
#include "engine/kernel/FieldValue.h"

enum class ECanvasLayer : int {
  Main = 0,
  SubWindow = 1,
  Popup = 2,
  MessageBox = 3,
  Common = 4,
  Guide = 5,
  unknown = 6,
};
ENG_ENUM_MEMBERS(ECanvasLayer, {"Main", ECanvasLayer::Main}, {"SubWindow", ECanvasLayer::SubWindow},
                 {"Popup", ECanvasLayer::Popup}, {"MessageBox", ECanvasLayer::MessageBox},
                 {"Common", ECanvasLayer::Common}, {"Guide", ECanvasLayer::Guide},
                 {"unknown", ECanvasLayer::unknown})
