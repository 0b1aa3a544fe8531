#pragma once
// The home window: bottom tabs for the song list, the shop and the settings; on the song list,
// eight tag toggles that switch the list (which remembers where the player left each tag), the
// settings and search buttons, and the home music.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/tables/MainUIData.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/MainWndList.h"
#include "ui/widgets/DyUIHandler.h"
#include "screens/HomeListEntry.h"
#include "screens/TagScrollMemory.h"
#include "services/AnalyticsCatalogue.h"
#include "ui/window/Window.h"

class MainWnd : public Window<MainWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"MainWnd"};
  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Main; }

  static constexpr const char* kTabsPath = "Bottom/BottomToggleGroup";
  static constexpr const char* kTagsPath = "MainPage/Viewport/Content/Filter/TabBg/Viewport/Content";
  static constexpr const char* kMainPagePath = "MainPage";
  static constexpr const char* kShopPagePath = "ShopPage";
  static constexpr const char* kSettingPagePath = "SettingPage";
  static constexpr const char* kSettingBtnPath = "MainPage/Viewport/Content/Filter/SettingBtn";
  static constexpr const char* kFilterPath = "MainPage/Viewport/Content/Filter";
  static constexpr const char* kDebugBtnPath = "DebugClick";
  static constexpr const char* kChangeBgPath = "ChangeBG";
  static constexpr const char* kListPanelPath = "MainPage/Viewport/Content/Scroll ViewRoot/Scroll View";
  static constexpr const char* kSearchBtnPath = "MainPage/Viewport/Content/Filter/SearchBtn";
  static constexpr const char* kShopRedPointPath = "Bottom/BottomToggleGroup/Shop/RedPoint";
  static constexpr const char* ToggleOnStr = "Enable";
  static constexpr const char* ToggleOffStr = "Disable";
  static constexpr const char* ToggleEffect = "Effect";
  static constexpr const char* kClickSound = "sound_2001";
  static constexpr const char* kUntinted = "#FFFFFF";
  static constexpr float kTintSeconds = 0.5f;
  static constexpr int kDefaultDebugTaps = 10;

  // Filled by the parts that own them; an unset one does nothing.
  static inline std::function<void()> openSearch;    // the search window, songs mode
  static inline std::function<void()> openDebug;     // the debug panel
  static inline std::function<void()> openRateUs;    // the rate-us window

  bool OnOpen(std::any obj) override;
  void OnActive() override;
  void Hide() override;
  // The player opened the shop tab: its dot is seen for today.
  void OnShopTabSelected();

  int tagIndex = 0;
  int defualtIndex = 0;
  int clickCount = 0;
  // Set once by the game's wiring from the settings.
  static inline int debugTapThreshold = kDefaultDebugTaps;
  Event_DataPage type = Event_DataPage::main;
  bool isFirstInit = true;
  std::optional<MainUIData> mainUIData;

  // Rebuilds the list for the tag; a place remembered for it is jumped to once.
  void RefreshUI(int index);
  // The player picks another tag while the list's first visible row is firstVisibleIndex.
  void SelectTag(int index, int firstVisibleIndex);
  // The song of the last run, else the first song; nothing without songs.
  void PlayBGM();
  // A section's colours: the tint layer and the tag pictures; on the first tag only.
  void OnMainBgChangeColor(const MainUIData& data);
  // The settings page's back action: the song list again.
  void OnSettingPageHide();

  void OnToggleChanged(bool isOn);
  void OnTagToggleChanged(bool isOn);
  void OnSettingBtnClick();
  void OnSearchBtnClick();
  void OnDebugBtnClick();

  const std::vector<HomeListEntry>& entries() const { return entries_; }
  // Where the last build asked the list to jump; none for the top.
  std::optional<int> lastJump() const { return lastJump_; }
  MainWndList* list() const { return list_.Get(); }
  const std::vector<eng::Ref<eng::Toggle>>& tabs() const { return tabs_; }
  const std::vector<eng::Ref<eng::Toggle>>& tags() const { return tags_; }

 private:
  void BindControls();
  void ListenToControls();
  void ShowPageOf(int tab);
  void RememberPlace();
  void RateUsCheck();
  void SlideListIn();
  void Play(const char* sound) const;

  std::vector<HomeListEntry> entries_;
  std::optional<int> lastJump_;
  TagScrollMemory scrollMemory_;
  std::vector<eng::Ref<eng::Toggle>> tabs_, tags_;
  eng::Ref<eng::GameObject> mainPage_, shopPage_, settingPage_;
  eng::Ref<eng::Button> settingBtn_, searchBtn_, debugBtn_;
  eng::Ref<eng::Image> changeBg_;
  eng::Ref<MainWndList> list_;
  eng::Ref<DyUIHandler> dyHandler_;
  eng::Tween tintTween_;
};
