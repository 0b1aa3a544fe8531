#pragma once
// The coin / star / crown bar. Its labels follow the saved records while it is open; a row of
// taps on its hidden button opens the debug panel.
#include <functional>
#include <memory>
#include <string>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/window/UIItem.h"

class UIResourceBar : public UIItem {
 public:
  static constexpr const char* kPrefabName = "UIResourceBar";
  // Taps on the hidden button beyond which the debug panel opens.
  static constexpr int kDefaultDebugTapCount = 5;
  // The test group that plays the endless mode, and so sees crowns.
  static constexpr const char* kCrownChannel = "endless";

  ~UIResourceBar() override;

  static std::shared_ptr<UIResourceBar> Create(eng::GameObject* parent) {
    return UIItem::Create<UIResourceBar>(parent);
  }
  static std::shared_ptr<UIResourceBar> Wrap(eng::GameObject* inSelf, eng::GameObject* parent) {
    return UIItem::Wrap<UIResourceBar>(inSelf, parent);
  }

  std::string PrefabName() const override { return kPrefabName; }
  bool OnOpen() override;
  // Subscribes to the records the first time only, then shows the current values.
  bool OnShow() override;
  void Close() override;

  // Writes the saved balances into the labels and shows the crowns for the endless group.
  void Refresh();

  eng::Ref<eng::Button> debugBtn;
  eng::Ref<eng::Text> starText;
  eng::Ref<eng::Text> coinText;
  eng::Ref<eng::Text> crownText;
  // Where the result screen flies its coins to.
  eng::Ref<eng::RectTransform> coinTextImage;
  eng::Ref<eng::GameObject> crownRoot;
  int clickCount = 0;
  // The taps beyond which the panel opens, and how it opens; set by the game's wiring before any
  // bar exists (a build without the panel leaves the opener empty).
  static inline int debugTapCount = kDefaultDebugTapCount;
  static inline std::function<void()> openDebugPanel;

 private:
  friend class UIItem;
  UIResourceBar() = default;

  void OnDebugClick();
  void Unsubscribe();

  eng::ListenerId clickListener = 0;
  eng::ListenerId coinListener = 0;
  eng::ListenerId starListener = 0;
  eng::ListenerId crownListener = 0;
};
