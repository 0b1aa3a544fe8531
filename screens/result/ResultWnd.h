#pragma once
// The end-of-run window: the song, score, Perfect and Great counts and the coins earned, the stars
// (or crowns in endless mode) lit one by one, the result interstitial by its pacing, the bonus-stage
// coins flown to its own coin counter, up to ten recommended songs, and Next, Replay and Back.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/tables/SongData.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/IAdRewarded.h"
#include "ui/window/Window.h"

class UIResourceBar;

class ResultWnd : public Window<ResultWnd>, public IAdRewarded {
 public:
  static constexpr WindowPrefabAttribute kWindowPrefab{"ResultWnd"};
  static constexpr const char* kTop = "ScrollRect/Viewport/Content/TopA/IpadRoot";
  static constexpr const char* kRecommendTitle = "ScrollRect/Viewport/Content/RecommendTitle";
  static constexpr float kStepSeconds = 0.5f;
  static constexpr int kMarks = 3;
  static constexpr int kMaxFlyingCoins = 10;
  static constexpr float kFlyMinSeconds = 0.5f;
  static constexpr float kFlyMaxSeconds = 0.8f;
  static constexpr const char* kStar5Channel = "star5";
  static constexpr const char* kNextSound = "sound_2001";
  static constexpr const char* kBackSound = "sound_2002";
  static constexpr const char* kReplaySound = "sound_2003";
  static constexpr const char* kStarSound = "sound_2008";
  static constexpr const char* kUnfinishedSound = "sound_2009";
  static constexpr const char* kFullSound = "sound_2010";

  ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Main; }
  bool OnOpen(std::any obj) override;
  void OnActive() override;
  void Close() override;
  void OnAdRewarded(bool rewarded) override;
  void OnAdiClosedEvent();

  void RefreshUI();
  void OnReplayClick();
  void OnBackClick();
  void OnNextClick();

  // Leaves the result for another level: the loaded level is unloaded, this window (when open)
  // closes, then then() runs. The song cells and the coin and gift windows leave this way too, so
  // that the next run ends on a fresh result.
  static void LeaveForLevel(std::function<void()> then);

  // ---- controls ----
  eng::Ref<eng::Button> nextBtn, replayBtn, backBtn;
  eng::Ref<eng::GameObject> adMarker, playableMarker, importedMarker;  // Group1..3
  eng::Ref<eng::Text> songName, scoreText, perfectNum, greatNum, rewardNum;
  eng::Ref<eng::GameObject> newBestFlag, perfectFlag, ribbon, starGroup, crownGroup;
  std::vector<eng::Ref<eng::GameObject>> starList, crownList;
  eng::Ref<eng::Image> head;
  eng::Ref<eng::RectTransform> targetPos;  // the coin template
  std::shared_ptr<UIResourceBar> resBar;

  // ---- state of this opening ----
  std::shared_ptr<const SongData> nextSongData;
  int adSongId = 0;
  GameClock::ClockEventPtr ev;
  bool OnBackToHome = false;
  bool isShowAdI = false;
  bool adiReady = false;
  std::vector<eng::Ref<eng::RectTransform>> diaomdImageList;

 private:
  void FindControls();
  void ShowInterstitialOnce();
  void ShowTexts();
  void ShowMarks();
  void ShowResultStar();
  void ShowResultCrown();
  void ScheduleStep(void (ResultWnd::*step)());
  void ShowRecommendations();
  void ShowNext();
  void PrepareCoins();
  void ResultWndAction();
  void SendAdRequest(int situation, int adsType, const std::string& position, const std::string& positionType) const;
  eng::ListenerId adiClosedListener_ = 0;
};
