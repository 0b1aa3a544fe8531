#pragma once
// The toast strip: a line of text on a background that fades out.
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/window/ToastType.h"

class Toast : public eng::Component {
  ENG_COMPONENT(Toast)
 public:
  static constexpr eng::Color kBlackBackground{0, 0, 0, 0.4f};
  static constexpr eng::Color kShopBackground{1, 1, 1, 1};

  eng::Ref<eng::Text> toastText;
  eng::Ref<eng::CanvasGroup> group;
  eng::Ref<eng::Image> rectImage;

  // offsetY 0 puts the strip mid-screen (its parent is anchored at the top centre), otherwise
  // that many units below the top. The strip fades out over time seconds and then deactivates.
  // Types other than black and shop keep the background colour it has.
  void ShowToast(const std::string& txt, float time, float offsetY, ToastType type);

  // The running fade, or an empty handle.
  const eng::Tween& fade() const { return t; }

  static void DeclareFields(eng::Fields<Toast>& f) {
    f.Add("toastText", &Toast::toastText);
    f.Add("group", &Toast::group);
    f.Add("rectImage", &Toast::rectImage);
  }

 protected:
  void OnEnable() override;

 private:
  eng::Tween t;
};
