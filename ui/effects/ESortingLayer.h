#pragma once
// The renderers' sorting layers by name, one per drawing layer of the UI root.
#include "engine/kernel/FieldValue.h"

enum class ESortingLayer : int {
  Default = 0,
  SubWindow = 1,
  Popup = 2,
  MessageBox = 3,
  Common = 4,
  Guide = 5
};
ENG_ENUM_MEMBERS(ESortingLayer, {"Default", ESortingLayer::Default}, {"SubWindow", ESortingLayer::SubWindow},
                 {"Popup", ESortingLayer::Popup}, {"MessageBox", ESortingLayer::MessageBox},
                 {"Common", ESortingLayer::Common}, {"Guide", ESortingLayer::Guide})

// The sorting-layer name, which is the member's name.
std::string_view SortingLayerName(ESortingLayer layer);
