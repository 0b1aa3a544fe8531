/*
 * Throws a burst of coins out from the middle of root and sends them to the coin counter of the
 * open result window. Start runs the burst once and plays the sound. Each coin goes through two
 * moves in turn, outwards and then to the counter, while it changes to the template's scale. Coins
 * are hidden rather than destroyed at the end, and diaomdImageList keeps them so that the next
 * burst can clear the list.
 */
#include "screens/result/GoldCreate.h"

#include <cmath>
#include <string>

#include "Debuger/GameLog.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "screens/result/ResultSound.h"
#include "screens/result/ResultWnd.h"
#include "ui/window/UIResourceBar.h"

void GoldCreate::DeclareFields(eng::Fields<GoldCreate>& f) {
  f.Add("targetPos", &GoldCreate::targetPos).Add("root", &GoldCreate::root);
}

void GoldCreate::Start() {
  // A failed burst is only logged; the sound plays in either case.
  if (const std::string failure = Burst(); !failure.empty()) GameLog::Error("奖励页问题： " + failure);
  ResultSound::Play(kSound);
}

// Returns an empty string on success, otherwise the reason why no coin was made. All checks come
// before the first copy, so a failure leaves no half-made burst.
std::string GoldCreate::Burst() {
  for (auto& coin : diaomdImageList)
    if (coin) coin->gameObject()->SetActive(false);
  diaomdImageList.clear();
  if (!ResultWnd::Exist()) return "no result window is open";
  const auto result = ResultWnd::Instance();
  if (!result->resBar || !result->resBar->coinTextImage) return "the result window has no coin counter";
  if (!targetPos || !root) return "the coin template or its parent is not set";
  // Read once and copied into the callbacks: the coins fly to where the counter was when the burst
  // began, even if it moves later.
  const eng::Vector3 target = result->resBar->coinTextImage->position();
  // Despite its name, targetPos is the coin template; its scale is the one each coin ends with.
  const eng::Vector3 scale = targetPos->localScale();
  for (int i = 0; i < kCoins; ++i) {
    eng::GameObject* copy = eng::Instantiate(targetPos->gameObject(), root->gameObject());
    auto* rect = copy->GetComponent<eng::RectTransform>();
    const float factor = eng::Random::Range(kMinScale, kMaxScale);
    rect->SetLocalScale({scale.x * factor, scale.y * factor, scale.z * factor});
    const eng::Vector2 at{eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f)};
    rect->SetAnchoredPosition(at);
    const eng::Vector3 local = rect->localPosition();
    rect->SetLocalPosition({local.x, local.y, 0});
    copy->SetActive(true);
    const float length = std::hypot(at.x, at.y);
    // The direction away from the centre, with length 1. A coin at (0.3, 0.4) has length 0.5 and
    // direction (0.6, 0.8), so a distance of 100 takes it to (60.3, 80.4). A coin exactly at the
    // centre would divide by zero and goes straight up instead.
    const eng::Vector2 out = length > 0 ? eng::Vector2{at.x / length, at.y / length} : eng::Vector2{0, 1};
    const float distance = eng::Random::Range(kMinBurst, kMaxBurst);
    // The tweens' callbacks test this reference, since the coin may be destroyed before they run.
    eng::Ref<eng::RectTransform> coin(rect);
    eng::Tweens::Scale(rect, scale, kShrinkSeconds).SetEase(eng::Ease::Linear);
    eng::Tweens::AnchorPos(rect, {at.x + out.x * distance, at.y + out.y * distance}, kBurstSeconds)
        .SetEase(eng::Ease::Linear)
        .OnComplete([coin, target] {
          if (!coin) return;
          // The coin keeps its own depth, and only x and y are taken from the counter.
          const float z = coin->position().z;
          eng::Tweens::Move(coin.Get(), {target.x, target.y, z}, kFlySeconds).SetEase(eng::Ease::Linear).OnComplete([coin] {
            if (coin) coin->gameObject()->SetActive(false);
          });
        });
    diaomdImageList.push_back(coin);
  }
  return "";
}
