/*
 * Plays a gift's intro and outro and closes itself on a timer, sooner if the player skips. OnOpen
 * starts two clocks, ev3 for the outro and ev2 for the close, with separate timings for coins and
 * other gifts. A skip replaces both clocks with its own ending, and each path ends in Close, which
 * tells the listeners.
 */
#include "screens/result/RewardPopWnd.h"

#include "Debuger/GameLog.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "ui/window/UIHandler.h"

namespace {
// A missing path is logged and gives null, so the popup still opens with that control absent;
// later uses check for it.
eng::GameObject* Find(eng::GameObject* root, const std::string& path) {
  eng::GameObject* found = root ? root->Find(path) : nullptr;
  if (!found) GameLog::Error("RewardPopWnd: no '" + path + "' in the template");
  return found;
}
template <class C>
eng::Ref<C> FindComponent(eng::GameObject* root, const std::string& path) {
  eng::GameObject* o = Find(root, path);
  return eng::Ref<C>(o ? o->GetComponent<C>() : nullptr);
}
// Timers that act only on the popup that made them.
std::function<void()> WhileOpen(std::function<void(RewardPopWnd&)> action) {
  // The popup is looked up when the timer fires instead of being captured, so a late timer does
  // nothing once it is gone.
  return [action = std::move(action)] {
    if (RewardPopWnd::Exist()) action(*RewardPopWnd::Instance());
  };
}
}  // namespace

bool RewardPopWnd::OnOpen(std::any obj) {
  // Read first, because obj is moved into the base call at the end.
  if (const auto* reward = std::any_cast<StarRewardPage::Reward>(&obj)) thisReward = *reward;
  eng::GameObject* root = WndObject();
  coinObj = eng::Ref<eng::GameObject>(Find(root, "Root/Coin"));
  coinText = FindComponent<eng::Text>(root, "Root/Coin/Text");
  ani = FindComponent<eng::Animator>(root, "Root");
  closeBtn = FindComponent<eng::Button>(root, "Root/PlayBtn");
  btnImage = FindComponent<eng::Image>(root, "Root/PlayBtn/Fill");
  PlayState(kIntroState);
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnSkipClick(); });
  if (btnImage) {
    btnImage->SetFillAmount(1);
    eng::Ref<eng::Button> button = closeBtn;
    // Captures the button reference, not this, so the completion does not depend on the window
    // object.
    eng::Tweens::Fill(btnImage.Get(), 0, kSkipDrainSeconds).SetEase(eng::Ease::Linear).OnComplete([button] {
      if (button) button->gameObject()->SetActive(false);
    });
  }
  GameClock& clock = *GameClock::Instance();
  // Coins start the outro at 2.1 s and close at 3.2 s; other gifts use 2.0 s and 2.3 s. The skip
  // button has drained by 2 s, before either close.
  ev2 = clock.CreateClock(Coins() ? kCoinCloseSeconds : kGiftCloseSeconds, 1, WhileOpen([](RewardPopWnd& w) { w.Close(); }));
  const char* outro = Coins() ? kCoinOutroState : kGiftOutroState;
  ev3 = clock.CreateClock(Coins() ? kCoinOutroAt : kGiftOutroAt, 1, WhileOpen([outro](RewardPopWnd& w) { w.PlayState(outro); }));
  if (coinObj) coinObj->SetActive(Coins());
  if (Coins() && coinText) coinText->SetText(std::to_string(thisReward.value));
  return Window::OnOpen(std::move(obj));
}

void RewardPopWnd::PlayState(const char* state) {
  if (ani) ani->Play(state);
}

void RewardPopWnd::StopFill() {
  if (btnImage) eng::Tweens::Kill(btnImage.Get());
}

// Works once per popup, guarded by isClose. Both clocks go first, or the old outro would play
// again over the new one. Coins still get their 1.1 s outro, so a skip at 0.5 s closes at about
// 1.6 s; other gifts close at once.
void RewardPopWnd::OnSkipClick() {
  if (isClose) return;
  isClose = true;
  GameClock& clock = *GameClock::Instance();
  clock.RemoveClock(ev2);
  clock.RemoveClock(ev3);
  StopFill();
  if (btnImage) btnImage->SetFillAmount(0);
  if (closeBtn) closeBtn->gameObject()->SetActive(false);
  if (!Coins()) {
    Close();
    return;
  }
  PlayState(kCoinOutroState);
  ev2 = clock.CreateClock(kCoinOutroSeconds, 1, WhileOpen([](RewardPopWnd& w) { w.Close(); }));
}

void RewardPopWnd::Close() {
  if (!WndObject()) return;
  // Holds the instance while the base class closes it, as the members are still used below.
  const auto keep = Instance();
  Window::Close();
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
  GameClock::Instance()->RemoveClock(ev2);
  GameClock::Instance()->RemoveClock(ev3);
  StopFill();
  // Sent last, after the clocks and tween are stopped, because a listener may open another window
  // in response.
  UIHandler::Instance()->OnRewardPopWndClose.Invoke();
}
