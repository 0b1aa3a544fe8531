#pragma once
// The reward popup: a short animation, the coin amount of a coin gift, a skip button whose fill
// drains, and an automatic close. Closing tells the star-reward bar, which may present the gift.
#include <any>

#include "core/GameClock.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/result/StarRewardPage.h"
#include "ui/window/Window.h"

class RewardPopWnd : public Window<RewardPopWnd> {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"RewardPopWnd"};
  static constexpr float kSkipDrainSeconds = 2;
  static constexpr float kCoinCloseSeconds = 3.2f;
  static constexpr float kCoinOutroAt = 2.1f;
  static constexpr float kGiftCloseSeconds = 2.3f;
  static constexpr float kGiftOutroAt = 2.0f;
  static constexpr float kCoinOutroSeconds = 1.1f;  // from a skip to the close
  static constexpr const char* kIntroState = "doudong_1";
  static constexpr const char* kCoinOutroState = "doudong_3";
  static constexpr const char* kGiftOutroState = "doudong_4";

  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Popup; }
  bool OnOpen(std::any obj) override;
  void Close() override;
  void OnSkipClick();

  StarRewardPage::Reward thisReward;
  eng::Ref<eng::GameObject> coinObj;
  eng::Ref<eng::Text> coinText;
  eng::Ref<eng::Animator> ani;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Image> btnImage;
  bool isClose = false;
  GameClock::ClockEventPtr ev2, ev3;

 private:
  bool Coins() const { return thisReward.type == StarRewardPage::RewardType::gold; }
  void PlayState(const char* state);
  void StopFill();
};
