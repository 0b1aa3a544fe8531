#pragma once
// A language row of the older language list, for a UIScrollView: its data is a language code and
// a native name joined by "_"; the toggle is on for the stored language. Nothing uses it in this
// build: the settings page lists languages with LanguageItem.
#include <any>
#include <functional>
#include <string>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/widgets/UIScrollViewItem.h"

class UILanguageItem : public UIScrollViewItem {
 public:
  static constexpr const char* kPrefabName = "UILanguageItem";
  static constexpr int kAsianFontSize = 46;
  static constexpr int kArabicFontSize = 60;
  static constexpr int kDefaultFontSize = 48;

  UILanguageItem() = default;
  ~UILanguageItem() override;

  std::string PrefabName() const override { return kPrefabName; }
  bool Initialize() override;
  bool OnUpdate() override;
  void OnClickItem(bool on);

  eng::Ref<eng::Text> mLanguageName;
  eng::Ref<eng::Toggle> mToggle;
  std::function<void(const std::any&)> onClickAction;

 private:
  eng::ListenerId toggleListener_ = 0;
};
