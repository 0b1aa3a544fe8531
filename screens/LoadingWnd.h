#pragma once
// The cover shown while the application starts and while a level (or home) loads: a progress
// figure and slider that climb by themselves and follow the loader's progress, the login
// background at start-up, and on every later load a guide picture with its tip, a second tip, the
// banner and a back button. Opened once at start-up; shown and hidden after that.
#include <any>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/window/Window.h"

class LoadingWnd : public Window<LoadingWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"LoadingWnd"};
  // The progress loop adds kProgressStep every kProgressWait seconds of game time.
  static constexpr float kProgressStep = 0.05f;
  static constexpr float kProgressWait = 0.05f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr const char* kBestExperienceKey = "for_the_best_experience";
  static constexpr const char* kEarphoneKey = "wear_the_earphone";

  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Common; }
  bool OnOpen(std::any obj) override;
  void OnActive() override;
  bool OnHide() override;

  // A percent (0..1) below the one shown is ignored: the display never moves back within a show.
  void ShowProcess(float percent);
  // The second tip becomes the earphone hint.
  void ShowFlag();
  // Hides the start-up cover at once; fades a later cover out first.
  void HideWithAlpha();
  void OnBackBtnClick();

  float processNum() const { return processNum_; }
  bool firstEnter() const { return firstEnter_; }

  eng::Ref<eng::Text> process;
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::GameObject> loadingBG;
  eng::Ref<eng::GameObject> loginBG;
  eng::Ref<eng::Image> guideImage;
  eng::Ref<eng::Text> guideTip;
  eng::Ref<eng::Text> guideTip2;
  eng::Ref<eng::Button> backBtn;
  eng::Ref<eng::CanvasGroup> group;

 private:
  static eng::Routine OnLoading(std::weak_ptr<LoadingWnd> window);
  void ShowGuideTip();
  void ShowSecondTip();
  void StartProgressLoop();
  void ShowBanner();
  void HideBanner();

  bool firstEnter_ = true;
  float processNum_ = 0;
  bool bannerShown_ = false;
  eng::ListenerId backListener_ = 0;
  eng::RoutineHandle loading_;
  eng::Ref<eng::Component> loadingHost_;
};
