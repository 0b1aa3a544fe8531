#pragma once
// Base of the rows of a UIScrollView: an item that always sizes through its layout element.
#include <string>

#include "ui/window/UIItem.h"

class UIScrollViewItem : public UIItem {
 public:
  std::string PrefabName() const override { return {}; }
  bool IsLayoutElement() const override { return true; }
  bool Initialize() override {
    UIItem::Initialize();
    return true;
  }
};
