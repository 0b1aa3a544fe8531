#pragma once
// The window of a run: the prepare view (song, best score, earned stars, back, life points by
// video, skin shop button, endless marker), the run display (score, Perfect/Great/Miss flags with
// the combo digits, life icons, the progress slider with star or crown marks, the endless round
// banner, the gold count) and the pause and shop roots, all under one object and switched by
// showing and hiding.
#include <any>
#include <string>
#include <vector>

#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/kernel/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/GameStage.h"
#include "services/IAdRewarded.h"
#include "ui/window/Window.h"

class PlayGameWnd : public Window<PlayGameWnd>, public IAdRewarded {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"PlayGameWnd"};
  static constexpr float kSliderWidth = 750;
  static constexpr float kCrownY = 7.4f;
  static constexpr int kLifeIcons = 5;
  static constexpr int kHpByVideo = 2;
  static constexpr float kRoundBannerSeconds = 2;
  static constexpr const char* kStartSound = "sound_2001";
  static constexpr const char* kBackSound = "sound_2002";
  inline static const eng::Vector2 showUIPos{0, -460};
  inline static const eng::Vector2 hideUIPos{0, 1000};

  bool OnOpen(std::any obj) override;
  void OnActive() override;
  bool OnClose() override;
  void Update() override;
  void OnAdRewarded(bool rewarded) override;

  // Called by other windows.
  void ShowSlider(bool isShow);
  void OnPauseBtnClick();
  void OnPauseBack();
  void BackToPlayWnd();
  void OnUploadBtnClick();
  void RefreshSlider();

  void RefreshPrevewUI();
  void RefreshUI();
  void OnGameStart();
  void OnBackBtnClick();
  void OnHpBtnClick();
  void OnScoreChanged(int value);
  void OnStarChanged(int value);
  void OnComboChanged(int combo);
  void OnClickResult(int result);
  void OnHpChanged(int hp);
  void OnGameStageChange(GameStage stage);
  void OnGameEnding(bool iswin);
  void OnGoldChange(int value);
  void ShowCombo(eng::HorizontalLayoutGroup* group);
  // The page the window reported last: "ParePage", "PlayGamePage" or "PausePage".
  const std::string& page() const { return page_; }
  int debugStep() const { return debugStep_; }

  eng::Ref<eng::Button> btnBack, hpButton, shopButton, btnPause;
  eng::Ref<eng::Slider> timeSlider;
  eng::Ref<eng::Text> songName, author, score, prepareScore, showRound, goldNum;
  eng::Ref<eng::GameObject> prepareStar, prepareRoot, gameRoot, shopRoot, pauseRoot, endGroup, playingEffect,
      goldNumRoot, endlessRoot, endlessEffect, hpRoot, missFlagObject, greatFlagObject, prefectFlagObject;
  std::vector<eng::Ref<eng::GameObject>> imageList, crownImageList, hpList;
  eng::Ref<eng::RectTransform> prefectFlag, missFlag, greatFlag, prefectBGFlag;
  eng::Ref<eng::CanvasGroup> prefectGroup, missGroup, greatGroup;
  eng::Ref<eng::HorizontalLayoutGroup> comboCountGroup1;

 private:
  void InitViewCom();
  void ShowPreparePage(bool sendEvents);
  void ShowSongLines();
  void ShowStars();
  void ShowRunDisplay();
  void PlayFlag(const eng::Ref<eng::RectTransform>& flag, const eng::Ref<eng::CanvasGroup>& group, bool scoreToo,
                bool isMiss);
  void SetPage(const char* page);
  void Subscribe();
  void Unsubscribe();

  bool isInit_ = false;
  bool OnBackToHome_ = false;
  int debugStep_ = 0;
  std::string page_;
  std::vector<eng::ListenerId> buttonListeners_;
  std::vector<std::function<void()>> unsubscribe_;
};
