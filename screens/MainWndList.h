#pragma once
// The home song list: the list view's delegate (one row per entry, a song cell or the star-reward
// bar), and the back-to-top button that fades in once the player has scrolled far down.
#include <functional>
#include <memory>
#include <vector>

#include "core/GameClock.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/TemplateRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingListView.h"
#include "screens/HomeListEntry.h"

class MainWndList : public eng::Component, public eng::IRecyclingListViewDelegate {
  ENG_COMPONENT(MainWndList)

 public:
  static constexpr float kShowTopButtonAbove = 5400;
  static constexpr float kHideTopButtonBelow = 1800;
  static constexpr float kQuickFadeSeconds = 0.1f;
  static constexpr float kSlowFadeSeconds = 0.3f;
  static constexpr float kIdleHideSeconds = 3;
  static constexpr float kJumpToTopSeconds = 1;
  static constexpr float kReopenRevealSeconds = 0.5f;

  // Fills a cell for the star-reward row; unset, the row stays empty.
  static inline std::function<eng::ListCellView*(eng::RecyclingListView&)> makeRewardCell;

  eng::Ref<eng::RecyclingListView> scroller;
  eng::TemplateRef cellTemplate;
  eng::Ref<eng::GameObject> backTopBtn;  // its first child shows while the list jumps up
  eng::Ref<eng::CanvasGroup> btnCanvas;

  // Replaces the rows; the list starts at the top and jumps to dataIndex when the list reaches it.
  void InitData(std::vector<HomeListEntry> datas, int dataIndex);
  // The window shows the list again: the back-to-top button stays away for a moment.
  void OnReOpen();
  // The first row the list shows.
  int GetSelectView() const;
  const std::vector<HomeListEntry>& data() const { return data_; }

  int GetNumberOfCells(eng::RecyclingListView& list) override;
  float GetCellViewSize(eng::RecyclingListView& list, int dataIndex) override;
  eng::ListCellView* GetCellView(eng::RecyclingListView& list, int dataIndex, int cellIndex) override;

  void OnBtnClick();

  static void DeclareFields(eng::Fields<MainWndList>& f) {
    f.Add("scroller", &MainWndList::scroller)
        .Add("cellTemplate", &MainWndList::cellTemplate)
        .Add("backTopBtn", &MainWndList::backTopBtn)
        .Add("btnCanvas", &MainWndList::btnCanvas);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnScrolled(float position);
  void OnScrollingChanged(bool scrolling);
  void FadeButton(float alpha, float seconds);
  void ResetButton();
  void ShowIndicator(bool on);
  bool IndicatorShown() const;
  void DropHideClock();

  std::vector<HomeListEntry> data_;
  eng::Tween fadeTween_;
  GameClock::ClockEventPtr clockEndFade_;
  float revealIn_ = -1;  // seconds until the button object shows again; below 0: none pending
  eng::ListenerId scrolledListener_ = 0;
  eng::ListenerId scrollingListener_ = 0;
  eng::ListenerId clickListener_ = 0;
};
