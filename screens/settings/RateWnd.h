#pragma once
// The rate-us window and its page. Only five stars send the player to the store's app-details
// page (and mark "IsGoRateUs"); any other rating, and the close button, only close it.
#include <any>
#include <array>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "ui/window/Window.h"

class RateWnd : public Window<RateWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"RatingUsWnd"};
  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Popup; }
  bool OnOpen(std::any obj) override;
};

class RatePage : public eng::Component {
  ENG_COMPONENT(RatePage)
 public:
  static constexpr int kStars = 5;
  static constexpr float kCloseDelaySeconds = 3;
  // Star i is the tap target "Panel/Stars/Star<i+1>"; its child "Lit" is the lit look, whose child 0
  // is the lighting effect.
  static constexpr const char* kStarPath = "Panel/Stars/Star";
  static constexpr const char* kLitName = "Lit";

  std::array<eng::Ref<eng::GameObject>, kStars> starList;
  std::array<eng::Ref<eng::Button>, kStars> starButtons;
  int starCount = 0;
  eng::Ref<eng::Button> confirmRateBtn;
  eng::Ref<eng::Button> rateHideBtn;

  void OnStarClick(int index);
  void RateConfirmBtnClick();
  void HideRateBtn();

  static void DeclareFields(eng::Fields<RatePage>& f) {
    f.Add("confirmRateBtn", &RatePage::confirmRateBtn);
    f.Add("rateHideBtn", &RatePage::rateHideBtn);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  eng::Routine ShowCloseLater();
  static void CloseWindow();
};
