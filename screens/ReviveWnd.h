#pragma once
// The overlay of the revive offer: the song's progress at the death with its star or crown marks,
// slid into place; a tap anywhere takes a second off the dying tile's countdown. Its full-screen
// background keeps touches off the field while it is open.
#include <any>
#include <vector>

#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/IAdRewarded.h"
#include "ui/window/Window.h"

class ReviveWnd : public Window<ReviveWnd>, public IAdRewarded {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"ReviveWnd"};
  static constexpr float kMarkSpan = 750;
  static constexpr float kCrownY = 7.4f;
  static constexpr float kTapSeconds = 1;
  static constexpr int kMarks = 3;

  bool OnOpen(std::any obj) override;
  void OnActive() override;
  void Close() override;
  void OnAdRewarded(bool /*rewarded*/) override {}
  void OnBgClick();

  eng::Ref<eng::Button> bgBtn;
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::GameObject> imageRoot, crownRoot;
  std::vector<eng::Ref<eng::GameObject>> imageList, crownList;
  eng::Ref<eng::Text> tip;

 private:
  void ShowEndless();
  void ShowNormal();
  void SlideIn();
  bool sliding_ = false;
};
