/*
 * Shows a message by placing the strip, setting its text and starting a fade whose end deactivates
 * the object. ShowToast does not activate the object itself, so that is up to the caller.
 */
#include "ui/window/Toast.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/window/UIRoot.h"

void Toast::ShowToast(const std::string& txt, float time, float offsetY, ToastType type) {
  float y = -offsetY;
  if (offsetY == 0) {
    // A canvas value of 1920 gives y = -960; without a root y is 0, the top edge.
    const UIRoot* root = UIRoot::Instance();
    y = -0.5f * (root ? root->GetMainCanvasV2Y() : 0);
  }
  if (eng::Image* image = rectImage.Get())
    if (eng::RectTransform* rt = image->rectTransform()) rt->SetAnchoredPosition({0, y});

  if (eng::Text* label = toastText.Get()) label->SetText(txt);

  // The old fade must stop first, or its end would hide the strip during the new message.
  t.Kill(false);
  if (eng::CanvasGroup* g = group.Get()) {
    g->SetAlpha(1);
    eng::Ref<eng::GameObject> strip(gameObject());
    // InExpo keeps the text readable for most of the time: halfway through, alpha is still about
    // 0.97. The callback holds a Ref, so a strip destroyed meanwhile is skipped.
    t = eng::Tweens::Fade(g, 0.0f, time).SetEase(eng::Ease::InExpo).OnComplete([strip] {
      if (eng::GameObject* o = strip.Get()) o->SetActive(false);
    });
  }

  if (eng::Image* image = rectImage.Get()) {
    if (type == ToastType::black)
      image->SetColor(kBlackBackground);
    else if (type == ToastType::shop)
      image->SetColor(kShopBackground);
  }
}

void Toast::OnEnable() {
  if (eng::CanvasGroup* g = group.Get()) g->SetAlpha(1);
}
