/*
 * Feeds the home list's recycling scroller and runs its back-to-top button. InitData stores the
 * entries and reloads the scroller, which then asks this delegate for the count, row sizes and
 * cells. Scrolling fades the button in or out, an idle clock hides it later, and a tap scrolls to
 * the top while an indicator is shown. Fades go through FadeButton, so one tween at a time owns
 * the button's alpha.
 */
#include "screens/MainWndList.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "screens/HomeTagList.h"
#include "screens/MainWnd.h"
#include "screens/MainWndCell.h"

namespace {
int CurrentTag() { return MainWnd::Exist() ? MainWnd::Instance()->tagIndex : 0; }
}  // namespace

void MainWndList::Start() {
  if (!scroller) return;
  scroller->SetDelegate(this);
  // Removing the old id first keeps a repeated call from registering the handler twice.
  scroller->scrollerScrolled.RemoveListener(scrolledListener_);
  scrolledListener_ = scroller->scrollerScrolled.AddListener([this](float p) { OnScrolled(p); });
  scroller->scrollingChanged.RemoveListener(scrollingListener_);
  scrollingListener_ = scroller->scrollingChanged.AddListener([this](bool on) { OnScrollingChanged(on); });
}

void MainWndList::OnEnable() {
  ShowIndicator(false);
  eng::Button* button = backTopBtn ? backTopBtn->GetComponent<eng::Button>() : nullptr;
  if (!button) return;
  button->onClick.RemoveListener(clickListener_);
  clickListener_ = button->onClick.AddListener([this] { OnBtnClick(); });
}

void MainWndList::OnDisable() {
  if (eng::Button* button = backTopBtn ? backTopBtn->GetComponent<eng::Button>() : nullptr)
    button->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
  ShowIndicator(false);
  DropHideClock();
  // A negative value means no reveal is pending, so Update returns at once.
  revealIn_ = -1;
}

void MainWndList::OnDestroy() {
  // The tween works on btnCanvas and must not outlive the list.
  fadeTween_.Kill();
  DropHideClock();
  if (!scroller) return;
  scroller->scrollerScrolled.RemoveListener(scrolledListener_);
  scroller->scrollingChanged.RemoveListener(scrollingListener_);
}

void MainWndList::Update() {
  if (revealIn_ < 0) return;
  revealIn_ -= eng::Time::deltaTime();
  // The reveal happens once, in the frame where the countdown drops below zero.
  if (revealIn_ >= 0) return;
  if (backTopBtn) backTopBtn->SetActive(true);
}

void MainWndList::InitData(std::vector<HomeListEntry> datas, int dataIndex) {
  // The entries must be in place before ReloadData, because the scroller reads them back through
  // the delegate methods.
  data_ = std::move(datas);
  if (scroller) {
    scroller->ReloadData();
    // Index 0 or one outside the data makes no jump: with 10 entries only 1 to 9 are accepted.
    if (dataIndex > 0 && dataIndex < static_cast<int>(data_.size())) scroller->JumpToDataIndex(dataIndex);
  }
  ResetButton();
}

// Hides the button completely and lets Update activate it after the delay; its alpha stays 0 until
// scrolling fades it in.
void MainWndList::OnReOpen() {
  fadeTween_.Kill();
  if (btnCanvas) btnCanvas->SetAlpha(0);
  if (backTopBtn) backTopBtn->SetActive(false);
  revealIn_ = kReopenRevealSeconds;
}

int MainWndList::GetSelectView() const { return scroller ? scroller->StartDataIndex() : 0; }

int MainWndList::GetNumberOfCells(eng::RecyclingListView&) { return static_cast<int>(data_.size()); }

float MainWndList::GetCellViewSize(eng::RecyclingListView&, int dataIndex) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(data_.size())) return HomeTagList::kRowHeight;
  // The height depends on the window's current tag as well as the entry, so the tag has to be set
  // before a reload.
  return HomeTagList::RowHeight(data_[dataIndex], CurrentTag());
}

eng::ListCellView* MainWndList::GetCellView(eng::RecyclingListView& list, int dataIndex, int) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(data_.size())) return nullptr;
  const HomeListEntry& entry = data_[dataIndex];
  // Reward rows use their own cell from makeRewardCell; if that is unset, the row gets no cell.
  if (IsMarker(entry, MainWndCellType::reward)) return makeRewardCell ? makeRewardCell(list) : nullptr;
  auto* cell = list.GetCellView<MainWndCell>(cellTemplate);
  if (cell) cell->Init(entry, dataIndex, false);
  return cell;
}

void MainWndList::OnScrolled(float position) {
  // While the indicator shows, a jump to the top is running, and its scroll events must not fade
  // the button back in.
  if (IndicatorShown() || !backTopBtn || !backTopBtn->activeInHierarchy() || !btnCanvas) return;
  // Between the two thresholds neither branch runs, so the button keeps its state.
  if (position > kShowTopButtonAbove && btnCanvas->alpha() != 1) {
    FadeButton(1, kQuickFadeSeconds);
  } else if (position < kHideTopButtonBelow && btnCanvas->alpha() != 0) {
    FadeButton(0, kQuickFadeSeconds);
  }
}

void MainWndList::OnScrollingChanged(bool scrolling) {
  if (scrolling || !btnCanvas || btnCanvas->alpha() <= 0) return;
  DropHideClock();
  // The clock may fire after the list is gone or hidden, so the callback holds a Ref and checks it
  // before touching the button.
  clockEndFade_ = GameClock::Instance()->CreateClock(kIdleHideSeconds, 1, [self = eng::Ref<MainWndList>(this)] {
    if (!self || !self->gameObject()->activeInHierarchy()) return;
    if (!self->backTopBtn || !self->backTopBtn->activeInHierarchy()) return;
    self->FadeButton(0, kSlowFadeSeconds);
  });
}

void MainWndList::OnBtnClick() {
  DropHideClock();
  FadeButton(0, kSlowFadeSeconds);
  ShowIndicator(true);
  if (!scroller) return;
  // The indicator is cleared when the jump completes, which lets OnScrolled control the button
  // again.
  scroller->JumpToDataIndex(0, 0, 0, true, eng::Ease::InSine, kJumpToTopSeconds,
                            [self = eng::Ref<MainWndList>(this)] {
                              if (self) self->ShowIndicator(false);
                            });
}

void MainWndList::FadeButton(float alpha, float seconds) {
  fadeTween_.Kill();
  if (!btnCanvas) return;
  // Set from the target alpha before the fade starts, so a button fading out stops taking taps at
  // once.
  btnCanvas->SetBlocksRaycasts(alpha > 0);
  fadeTween_ = eng::Tweens::Fade(btnCanvas.Get(), alpha, seconds).SetEase(eng::Ease::Linear);
}

void MainWndList::ResetButton() {
  fadeTween_.Kill();
  if (btnCanvas) {
    btnCanvas->SetAlpha(0);
    btnCanvas->SetBlocksRaycasts(false);
  }
  ShowIndicator(false);
}

void MainWndList::ShowIndicator(bool on) {
  // The indicator is the button's first child, so the order of its children matters.
  if (backTopBtn && backTopBtn->childCount() > 0) backTopBtn->GetChild(0)->SetActive(on);
}

bool MainWndList::IndicatorShown() const {
  return backTopBtn && backTopBtn->childCount() > 0 && backTopBtn->GetChild(0)->activeSelf();
}

void MainWndList::DropHideClock() {
  if (clockEndFade_) GameClock::Instance()->RemoveClock(clockEndFade_);
  clockEndFade_.reset();
}
