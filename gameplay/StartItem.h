#pragma once
// The start button of the prepare view. Released outside the skin shop it shrinks away and starts
// play; inside the shop it reads "start", "use" or "unlock" for the previewed skin and equips it,
// unlocks it by a rewarded video, or leads back to the prepare view. Leaving the pressed button
// counts as a release; a release is acted on only when it ends a press, so a pointer-up delivered
// after the pointer left acts no second time. The button wears the theme's tapped-tile look.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/kernel/Signal.h"
#include "engine/ui/PointerHandlers.h"
#include "gameplay/GameStage.h"
#include "services/IAdRewarded.h"

class ChangeData;
class GameLogic;

class StartItem : public eng::Component,
                  public eng::IPointerDownHandler,
                  public eng::IPointerUpHandler,
                  public eng::IPointerExitHandler,
                  public IAdRewarded {
  ENG_COMPONENT(StartItem)
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kPressSeconds = 0.1f;
  static constexpr float kVanishSeconds = 0.05f;
  static constexpr int kGuideGames = 4;  // the pointing hand shows for the first games
  enum : int { kIdle = 0, kPressed = 1, kReleased = 2 };
  enum : int { kSkinEquipped = 0, kSkinOwned = 1, kSkinLocked = 2 };
  static constexpr int kUnlockLabelSize = 54;
  static constexpr float kUnlockLabelY = -50;
  static constexpr const char* kAdPage = "prepare";
  static constexpr int kSkinSituation = 3;
  static constexpr int kRewardedKind = 2;
  static constexpr const char* kAdPosition = "prepare_skin";
  static constexpr const char* kAdPositionType = "prepareskin";

  static void DeclareFields(eng::Fields<StartItem>& /*f*/) {}

  // Raises OnStateChanged on every write, also for an unchanged value.
  void SetState(int value);
  int State() const { return state; }
  eng::Signal<int> OnStateChanged;

  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
  void OnPointerExit(eng::PointerEventData& eventData) override;
  // The unlock video ended.
  void OnAdRewarded(bool rewarded) override;

  int skinState = kSkinEquipped;
  void CheckSkinState();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStateChangedResult(int value);
  void OnStageChanged(GameStage stage);
  void OnChangeDataChange(int changeId);
  void TintFromTheme(const ChangeData* theme);
  void RefreshSKinText();
  void ShowStartLabel();
  void SetLabel(const char* key, int size, float y);
  void OnShopRelease();
  void EquipPreviewed();
  void StartPlay();

  int state = kIdle;
  int stateBefore_ = kIdle;  // the state the last write replaced
  eng::ListenerId ownListener_ = 0, stageListener_ = 0, themeListener_ = 0, previewListener_ = 0;
  eng::Ref<GameLogic> logic_;  // the run controller listened to; it may go first at unload
};
