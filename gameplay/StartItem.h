#pragma once
// The start button of the prepare view. Released outside the skin shop it shrinks away and starts
// play; inside the shop it leads back to the prepare view. Leaving the pressed button counts as a
// release.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/PointerHandlers.h"
#include "gameplay/GameStage.h"

class GameLogic;

class StartItem : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler,
                  public eng::IPointerExitHandler {
  ENG_COMPONENT(StartItem)
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kPressSeconds = 0.1f;
  static constexpr float kVanishSeconds = 0.05f;
  static constexpr int kGuideGames = 4;  // the pointing hand shows for the first games
  enum : int { kIdle = 0, kPressed = 1, kReleased = 2 };

  static void DeclareFields(eng::Fields<StartItem>& /*f*/) {}

  // Raises OnStateChanged on every write, also for an unchanged value.
  void SetState(int value);
  int State() const { return state; }
  eng::Signal<int> OnStateChanged;

  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void OnPointerExit(eng::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStateChangedResult(int value);
  void OnStageChanged(GameStage stage);
  void RefreshSKinText();
  void StartPlay();

  int state = kIdle;
  eng::ListenerId ownListener_ = 0, stageListener_ = 0;
  eng::Ref<GameLogic> logic_;  // the run controller listened to; it may go first at unload
};
