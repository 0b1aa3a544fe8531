/*
 * Runs the rate-us window: the player lights stars, confirms, and the rating decides whether the
 * store page opens. RatePage collects its star objects once in Awake, then attaches its handlers
 * and resets itself at each enable. A star tap stores the rating in starCount and uncovers the
 * confirm button, which reads it. Both buttons leave through CloseWindow.
 */
#include "screens/settings/RateWnd.h"

#include <string>

#include "Debuger/GameLog.h"
#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/device/WebLinks.h"
#include "engine/kernel/Application.h"
#include "screens/settings/ScreenSettings.h"
#include "ui/window/SetShown.h"

namespace {
constexpr const char* kRatePage = "rate";

void SendPageShow() {
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("page_show", kRatePage, 0, "");
}

}  // namespace

bool RateWnd::OnOpen(std::any obj) {
  SendPageShow();
  return Window::OnOpen(std::move(obj));
}

// The template numbers its stars from 1 and the arrays count from 0, so index 0 holds "Star1". A
// star that is missing leaves its index empty rather than moving the others up, and the later
// loops allow for that.
void RatePage::Awake() {
  for (int i = 0; i < kStars; ++i) {
    eng::GameObject* star = gameObject()->Find(kStarPath + std::to_string(i + 1));
    if (!star) {
      GameLog::Error("RatePage: no star " + std::to_string(i + 1) + " in the template");
      continue;
    }
    starButtons[i] = eng::Ref<eng::Button>(star->GetComponent<eng::Button>());
    starList[i] = eng::Ref<eng::GameObject>(star->Find(kLitName));
  }
}

void RatePage::OnEnable() {
  eng::Ref<RatePage> self(this);
  if (confirmRateBtn) confirmRateBtn->onClick.AddListener([self] { if (self) self->RateConfirmBtnClick(); });
  if (rateHideBtn) {
    rateHideBtn->onClick.AddListener([self] { if (self) self->HideRateBtn(); });
    // Hidden at each enable; ShowCloseLater brings it back after kCloseDelaySeconds.
    rateHideBtn->gameObject()->SetActive(false);
  }
  for (int i = 0; i < kStars; ++i)
    if (starButtons[i]) starButtons[i]->onClick.AddListener([self, i] { if (self) self->OnStarClick(i); });
  StartRoutine(ShowCloseLater());
  Refresh();
}

void RatePage::OnDisable() {
  if (confirmRateBtn) confirmRateBtn->onClick.RemoveAllListeners();
  if (rateHideBtn) rateHideBtn->onClick.RemoveAllListeners();
  for (const eng::Ref<eng::Button>& star : starButtons)
    if (star) star->onClick.RemoveAllListeners();
  // Ends a ShowCloseLater that is still waiting; otherwise it could show the close button early
  // after a quick disable and enable.
  StopAllRoutines();
}

eng::Routine RatePage::ShowCloseLater() {
  co_await eng::WaitRealSeconds(kCloseDelaySeconds);
  if (rateHideBtn) rateHideBtn->gameObject()->SetActive(true);
}

void RatePage::Refresh() {
  starCount = 0;
  for (const eng::Ref<eng::GameObject>& lit : starList) SetShown(lit.Get(), false);
  // Confirm stays hidden until a star is tapped, so a rating of 0 cannot be confirmed from the
  // screen.
  if (confirmRateBtn) confirmRateBtn->gameObject()->SetActive(false);
  if (GameSeams::showBanner) GameSeams::showBanner();
  SendPageShow();
}

void RatePage::OnStarClick(int index) {
  if (index < 0 || index >= kStars) return;
  // A tap on index 3 gives a rating of 4: indexes 0 to 3 are lit and index 4 goes dark, so a
  // later, lower tap also takes stars back.
  starCount = index + 1;
  for (int a = 0; a < kStars; ++a) {
    eng::GameObject* lit = starList[a].Get();
    SetShown(lit, a <= index);
    // Switched off and on again, so the lighting effect starts over.
    if (a <= index && lit && lit->childCount() > 0) {
      lit->GetChild(0)->SetActive(false);
      lit->GetChild(0)->SetActive(true);
    }
  }
  if (confirmRateBtn) confirmRateBtn->gameObject()->SetActive(true);
}

void RatePage::RateConfirmBtnClick() {
  if (starCount >= kStars) {
    const std::string url = ScreenSettings::Current().AppDetailsUrl(eng::Application::identifier());
    if (!url.empty()) eng::WebLinks::Current().OpenURL(url);
    // RateUsPacing::IsDue requires 0 here, so the home window stops offering once this is written.
    RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::IsGoRateUs, 1, 0);
  }
  CloseWindow();
}

void RatePage::HideRateBtn() { CloseWindow(); }

void RatePage::CloseWindow() {
  if (RateWnd::Exist()) RateWnd::Instance()->Close();
  if (GameSeams::hideBanner) GameSeams::hideBanner();
}
