/*
 * Drives the loading cover through repeated shows and hides. OnOpen binds the controls once;
 * OnActive resets the figure, picks the login or guide look and starts a timed loop that raises
 * the progress. ShowProcess lets a loader push the same processNum_ further, and the larger figure
 * wins. HideWithAlpha ends a show, either at once or after a fade, and OnHide releases the banner
 * and the back button listener.
 */
#include "screens/LoadingWnd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameSeams.h"
#include "core/boot/GameMain.h"
#include "core/tables/GlobalDataManager.h"
#include "core/tables/GuideTipData.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "reskit/ResourceManager.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/SetShown.h"
#include "ui/window/UIHandler.h"

namespace {
template <class T>
eng::Ref<T> Control(eng::GameObject* root, const char* path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  // A missing control is logged and left as an empty reference, which is why the users below test
  // before touching one.
  if (!found) {
    GameLog::Error(std::string("LoadingWnd: no '") + path + "' in the template");
    return {};
  }
  // A GameObject is the found object itself and not a component on it, so it must skip the
  // GetComponent branch at compile time.
  if constexpr (std::is_same_v<T, eng::GameObject>) {
    return eng::Ref<eng::GameObject>(found);
  } else {
    return eng::Ref<T>(found->GetComponent<T>());
  }
}

}  // namespace

bool LoadingWnd::OnOpen(std::any obj) {
  eng::GameObject* root = WndObject();
  process = Control<eng::Text>(root, "Process");
  slider = Control<eng::Slider>(root, "Slider");
  loadingBG = Control<eng::GameObject>(root, "BGLoading");
  loginBG = Control<eng::GameObject>(root, "BGLogin");
  guideImage = Control<eng::Image>(root, "BGLoading/LoadingGuide");
  guideTip = Control<eng::Text>(root, "BGLoading/LoadingGuide/GuideTip");
  guideTip2 = Control<eng::Text>(root, "Tip2");
  backBtn = Control<eng::Button>(root, "BGLoading/BackBtn");
  group = eng::Ref<eng::CanvasGroup>(root ? root->GetComponent<eng::CanvasGroup>() : nullptr);
  firstEnter_ = true;
  SetWinStyle(WindowStyle() + WindowStyle::HideResources);  // applied by the base at every activation
  return Window::OnOpen(std::move(obj));
}

void LoadingWnd::OnActive() {
  Window::OnActive();  // hides the shared resource bar
  if (group) eng::Tweens::Kill(group.Get());  // a fade still running from the last hide
  // The figure is reset directly, because ShowProcess ignores a value below the current one and
  // could not bring it back to 0.
  processNum_ = 0;
  if (process) process->SetText("0%");
  if (slider) slider->SetValueWithoutNotify(0);
  // Full opacity is restored after the kill; a fade still running would lower it again and then
  // hide the cover that was just shown.
  if (group) group->SetAlpha(1);
  if (firstEnter_) {
    SetShown(loadingBG, false);
    SetShown(loginBG, true);
    firstEnter_ = false;
  } else {
    SetShown(loadingBG, true);
    SetShown(loginBG, false);
    ShowGuideTip();
    ShowSecondTip();
    ShowBanner();
  }
  StartProgressLoop();
  if (backBtn && backListener_ == 0) backListener_ = backBtn->onClick.AddListener([this] { OnBackBtnClick(); });
}

// An empty tip table shows neither picture nor tip; a picture that does not load keeps the last.
void LoadingWnd::ShowGuideTip() {
  const auto rows = GuideTipManager::Instance()->GetAllItem();
  if (!rows || rows->empty()) return;
  // The row count is passed as the upper bound, so the index relies on that bound being excluded.
  const GuideTipData& row = (*rows)[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(rows->size())))];
  if (auto texture = ResourceManager::Instance()->Load<eng::Texture>(ResType::tex, row.GuideRes); texture && guideImage)
    guideImage->SetSprite(std::make_shared<eng::Sprite>(row.GuideRes, texture));
  if (guideTip) guideTip->SetText(LanguageManager::GetValidatedString(row.TipKey));
}

// Without tip keys the second tip stays as it was (the earphone hint at start-up).
void LoadingWnd::ShowSecondTip() {
  const std::vector<std::string> keys = GlobalDataManager::Instance()->GetTipKeys();
  if (keys.empty() || !guideTip2) return;
  const std::string& key = keys[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(keys.size())))];
  guideTip2->SetText(LanguageManager::GetValidatedString(key));
}

// One loop at a time: a quick second show restarts it instead of adding another.
void LoadingWnd::StartProgressLoop() {
  // The old loop has to be stopped on the host that started it, which may differ from the one
  // chosen below.
  if (eng::Component* host = loadingHost_.Get(); host && loading_.IsRunning()) host->StopRoutine(loading_);
  eng::Component* host = GameMain::Instance();
  // UIHandler hosts the loop when GameMain does not exist yet.
  if (!host) host = UIHandler::Instance();
  loadingHost_ = eng::Ref<eng::Component>(host);
  // The pointer is turned into a weak one, so a running loop does not keep the window alive.
  loading_ = host->StartRoutine(OnLoading(std::static_pointer_cast<LoadingWnd>(shared_from_this())));
}

// Runs on past a hide, until the figure reaches 1.
eng::Routine LoadingWnd::OnLoading(std::weak_ptr<LoadingWnd> window) {
  if (auto w = window.lock()) w->ShowProcess(w->processNum_);
  while (true) {
    co_await eng::WaitSeconds{kProgressWait};
    // The window is locked afresh after each wait and released at the end of the pass, so no
    // strong reference is held while waiting.
    auto w = window.lock();
    if (!w) co_return;
    w->processNum_ = std::min(1.0f, w->processNum_ + kProgressStep);
    // The loop stops at 1 without drawing it. Left alone, step 19 shows 95% and step 20 ends the
    // loop, so 100% appears only when a caller passes it to ShowProcess.
    if (w->processNum_ >= 1.0f) co_return;
    w->ShowProcess(w->processNum_);
  }
}

void LoadingWnd::ShowProcess(float percent) {
  // An equal value passes, which the loop depends on: it raises processNum_ first and then calls
  // here with that same number.
  if (percent < processNum_) return;
  processNum_ = std::max(std::min(1.0f, processNum_), percent);
  // The small addend makes up for float rounding: a product of 28.99999 shows as 29 and not 28.
  const int shown = static_cast<int>(std::floor(processNum_ * 100 + 1e-4f));
  if (process) process->SetText(eng::Culture::ToString(shown) + "%");
  if (slider) slider->SetValueWithoutNotify(processNum_);
}

void LoadingWnd::ShowFlag() {
  if (!guideTip2) return;
  guideTip2->SetText(LanguageManager::GetValidatedString(kBestExperienceKey) + "\n" +
                     LanguageManager::GetValidatedString(kEarphoneKey));
}

void LoadingWnd::HideWithAlpha() {
  // The banner goes first so that it does not stay up during the fade.
  HideBanner();
  const eng::GameObject* login = loginBG.Get();
  // An active login background marks the start-up cover, which leaves without a fade; so does a
  // window with no canvas group to fade.
  if ((login && login->activeSelf()) || !group) {
    Hide();
    return;
  }
  std::weak_ptr<LoadingWnd> self = std::static_pointer_cast<LoadingWnd>(shared_from_this());
  // The callback holds a weak pointer, so a window destroyed during the fade is simply not hidden.
  eng::Tweens::Fade(group.Get(), 0.0f, kFadeSeconds).OnComplete([self] {
    if (auto w = self.lock()) w->Hide();
  });
}

bool LoadingWnd::OnHide() {
  // This covers hides that did not come through HideWithAlpha; after a fade the banner is already
  // down and the call does nothing.
  HideBanner();
  if (backBtn && backListener_ != 0) backBtn->onClick.RemoveListener(backListener_);
  backListener_ = 0;
  return Window::OnHide();
}

void LoadingWnd::OnBackBtnClick() {
  if (GameSeams::backToHomeScene) GameSeams::backToHomeScene();
}

// Shown and hidden in pairs: a hide with no banner up does nothing, so another holder's banner
// is not taken down.
void LoadingWnd::ShowBanner() {
  if (bannerShown_) return;
  bannerShown_ = true;
  if (GameSeams::showBanner) GameSeams::showBanner();
}

void LoadingWnd::HideBanner() {
  if (!bannerShown_) return;
  bannerShown_ = false;
  if (GameSeams::hideBanner) GameSeams::hideBanner();
}
