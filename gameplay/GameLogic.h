#pragma once
// Drives one run from the loaded game scene to the result window, and through the levels of
// endless mode: the stage, the run events, the tile speed and spawn lead, the lead-in clock, the
// death and revive offer, the end of the song and the storing of its results.
//
// Timing model of a run (the frame order is the engine's: input -> fixed steps -> Update in
// activation order -> routines -> tweens -> LateUpdate -> destruction):
//   - the lead-in clock fakeTime advances by the fixed step (0.02 s of game time) only while the
//     stage is GamePlaying; no fixed steps run at time scale 0, so a paused game holds it;
//   - the music position comes from the audio source (samples heard), never from a frame clock;
//     song time for spawning is fakeTime + music position, read once per field update;
//   - tile movement, hold glow and the revive countdown integrate the scaled frame delta, so an
//     interstitial at time scale 0 freezes them;
//   - the end-of-song waits are scaled; the level loader's 90-s limit sums the unscaled delta.
#include <functional>
#include <memory>
#include "core/MonoSingleton.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Signal.h"
#include "engine/kernel/Vector.h"
#include "gameplay/GameStage.h"

class PathItem;
namespace eng {
class Texture;
}

class GameLogic : public MonoSingleton<GameLogic> {
  ENG_COMPONENT(GameLogic)

 public:
  // Canvas height used when no UI root is up (tests, the headless tools).
  static constexpr float kReferenceCanvasHeight = 1920;
  static constexpr int kTapItemId = 1101;
  // Coins per endless level and for the whole song when a revive is refused in endless mode.
  static constexpr int kEndlessRefuseCoinsPerLevel = 50;
  static constexpr int kEndlessRefuseCoinsForSong = 50;
  static constexpr int kMaxEndlessLevel = 5;
  static constexpr float kEndOfSongWait = 1.0f;  // seconds, scaled

  // ---- run events ----
  eng::Signal<> OnGameStart;
  eng::Signal<bool> OnGameFinish;
  eng::Signal<GameStage> OnStageChange;
  eng::Signal<PathItem*, eng::Vector2> OnItemClick;  // press position in screen pixels
  eng::Signal<int> ItemClickResult;                  // 1 Perfect, 0 Great
  eng::Signal<bool> OnShowRevive;                    // never raised
  eng::Signal<std::shared_ptr<eng::Texture>> OnDIYBgChanged;
  eng::Signal<> OnTouchItem;
  eng::Signal<> OnBgChaned;
  eng::Signal<> OnLineChanged;  // never raised
  eng::Signal<GameMode> OnGameModeChanged;
  eng::Signal<int> OnEndlessLevelUp;

  // ---- state ----
  float lineBasePos = 0;  // touch line above the lane bottom, canvas units (set by the field)
  float blankTime = 0;    // lead-in length, seconds
  int createNoteIndex = 0;
  bool isInResultDestination = false;

  GameStage Stage() const { return stage; }
  void SetStage(GameStage value);  // raises OnStageChange, also for an unchanged value
  GameMode GetGameMode() const { return gameMode; }
  void SetGameMode(GameMode value);
  int EndlessNowLevel() const { return endlessNowLevel; }
  void SetEndlessNowLevel(int value);
  float FakeTime() const { return fakeTime; }
  // Clamped to blankTime; reaching it starts the music. Inert once it equals blankTime.
  void SetFakeTime(float value);
  float ReviveTime() const { return reviveTime; }
  void SetReviveTime(float value) { reviveTime = value; }

  // ---- derived, computed on every read ----
  float MoveSpeed() const;        // canvas units per second
  float CreatTimeOffset() const;  // seconds before its note time a tile is spawned
  float OffsetForDelayMid() const { return 0; }
  float OffsetForDelayEdge() const;

  // ---- operations ----
  void GameStart();
  void OnGamePlay();
  void OnGameEnding(bool isWin);  // acts only while GamePlaying
  void StoreData();
  void Death();
  void ShowRevive();
  void RefuseRevive();  // ignored once the run is at its result
  void CheckGetReward();
  // The end-of-song task is still waiting.
  bool endTaskRunning() const { return endTask_.IsRunning(); }

  // ---- seams to the playing field until its tiles land ----
  // Tells the first unpressed tile of the front row to show its revive button.
  std::function<void()> showReviveOnFrontTile;
  // Auto-play is on (touch input is then not enabled at run start).
  std::function<bool()> autoPlayOn;

  // The music position as a part of its length: 0 for no clip or a length of 0, clamped to 0..1.
  static float SafeProgress(double position, float length);

 protected:
  void FixedUpdate() override;

 private:
  eng::Routine OnGameFinishToResult();
  void FinishToResult();
  float CanvasHeight() const;
  float TapTileLength() const;
  bool IsImportedSong() const;
  void PayStarReward(int rewardType, int rewardSum);

  GameStage stage = GameStage::WaitPlaying;
  GameMode gameMode = GameMode::normal;
  int endlessNowLevel = 0;
  float fakeTime = 0;
  float reviveTime = 0;
  eng::RoutineHandle endTask_;
};
