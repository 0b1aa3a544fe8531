/*
 * Turns presses into pooled touch effects. Each Update first lets a new press through the gate,
 * where ShowAtNewPress makes an effect or reuses the oldest one, and then FollowFinger moves the
 * effect of the followed finger. The pool is a queue with the oldest effect in front, and an
 * effect that has disappeared stays in it for reuse.
 */
#include "ui/effects/ClickEffectHandler.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/Template.h"
#include "ui/window/UIPrefabLoader.h"
#include "ui/window/UIRoot.h"

namespace {

// The effects' parent: the Guide canvas's first child, which covers the whole screen.
eng::GameObject* EffectParent() {
  const UIRoot* root = UIRoot::Instance();
  eng::GameObject* guide = root ? root->RootLayer(ECanvasLayer::Guide) : nullptr;
  return guide && guide->childCount() > 0 ? guide->GetChild(0) : guide;
}

}  // namespace

// Hidden effects stay in the pool, and their scheduled close still runs and lowers the count.
void ClickEffectHandler::SetShowClickEffect(bool on) {
  showClickEffect = on;
  if (on) return;
  for (const auto& effect : effectList)
    if (eng::RectTransform* rt = effect.Get()) rt->gameObject()->SetActive(false);
}

// Scales each axis by its share of the screen: x = 480 on a 1920 pixel wide screen with a canvas
// width of 1280 gives 0.25 * 1280 = 320.
eng::Vector2 ClickEffectHandler::ToCanvas(eng::Vector2 pixels) {
  const UIRoot* root = UIRoot::Instance();
  const int width = eng::Screen::width();
  const int height = eng::Screen::height();
  if (!root || width <= 0 || height <= 0) return eng::Vector2::zero();
  return {pixels.x / static_cast<float>(width) * root->GetMainCanvasV2X(),
          pixels.y / static_cast<float>(height) * root->GetMainCanvasV2Y()};
}

void ClickEffectHandler::ResetForTest() {
  showClickEffect = true;
  effectList.clear();
  nowEffectCount = 0;
  nowFingerId = -1;
  oldEffect = nullptr;
}

void ClickEffectHandler::Update() {
  // With five effects made and none gone yet, the count is 5, 5 <= 4 fails and the press shows
  // nothing.
  if (showClickEffect && nowEffectCount <= maxEffectCount - 1 && eng::Input::GetMouseButtonDown(0))
    ShowAtNewPress();
  FollowFinger();
}

void ClickEffectHandler::ShowAtNewPress() {
  // Effects destroyed with their parent no longer hold a place in the pool.
  std::erase_if(effectList, [](const eng::Ref<eng::RectTransform>& e) { return !e; });
  const eng::Vector2 at = ToCanvas(eng::Input::mousePosition());
  EffectClock* effect =
      static_cast<int>(effectList.size()) < maxEffectCount ? MakeEffect(at) : ReuseOldest(at);
  if (!effect) return;
  effect->ShowClick();
  // Only a lone touch is followed. A second finger gets its effect but leaves the first finger's
  // tracking as it is.
  if (eng::Input::touchCount() == 1) {
    nowFingerId = eng::Input::GetTouch(0).fingerId;
    oldEffect = effect;
  }
}

EffectClock* ClickEffectHandler::MakeEffect(eng::Vector2 at) {
  const auto prefab = UIPrefabLoader::Load(ResType::effect, kEffectName);
  if (!prefab) return nullptr;
  eng::GameObject* object = eng::Instantiate(*prefab, EffectParent());
  eng::RectTransform* rt = eng::RectOf(object);
  EffectClock* effect = object ? object->GetComponent<EffectClock>() : nullptr;
  if (!rt || !effect) {
    GameLog::Error("Effect '" + std::string(kEffectName) + "' has no box or no EffectClock");
    // A template without the needed parts leaves no object behind and touches neither pool nor
    // count.
    if (object) eng::Destroy(object);
    return nullptr;
  }
  object->SetActive(true);
  rt->SetLocalZ(0);
  rt->SetAnchoredPosition(at);
  ++nowEffectCount;
  effectList.emplace_back(rt);
  effect->onDisapper = [] { --nowEffectCount; };
  return effect;
}

// Needs a non-empty pool of live entries; ShowAtNewPress drops the dead ones just before and comes
// here only when the pool is full.
EffectClock* ClickEffectHandler::ReuseOldest(eng::Vector2 at) {
  eng::Ref<eng::RectTransform> oldest = effectList.front();
  effectList.pop_front();
  effectList.push_back(oldest);
  eng::RectTransform* rt = oldest.Get();
  EffectClock* effect = rt->gameObject()->GetComponent<EffectClock>();
  if (!rt->gameObject()->activeSelf()) {
    rt->gameObject()->SetActive(true);
    rt->SetAnchoredPosition(at);
  } else if (effect) {
    effect->ResetSelf();  // still showing: it stays where it is
  }
  return effect;
}

void ClickEffectHandler::FollowFinger() {
  if (nowFingerId == -1) return;
  for (int i = 0; i < eng::Input::touchCount(); ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.fingerId != nowFingerId) continue;
    if (EffectClock* effect = oldEffect.Get()) {
      if (touch.phase == eng::TouchPhase::Moved) {
        effect->ShowPressing();
        if (eng::RectTransform* rt = eng::RectOf(effect->gameObject()))
          rt->SetAnchoredPosition(ToCanvas(touch.position));
      }
      // Renewed on every frame the finger is down, so the close can only run out after the touch
      // has ended.
      effect->ResetSelf();
      return;
    }
    break;
  }
  // Reached when the finger is no longer listed or its effect is gone.
  nowFingerId = -1;
  oldEffect = nullptr;
}
