#pragma once
// One tile of the playing field: a tap tile to touch or a hold tile to hold. It falls by itself,
// notes when it crosses the touch line, judges its own miss at the bottom, takes touches through
// its touch area, draws the hold glow, blinks when the run dies at it, and carries the revive
// button with its countdown. Hits go to the playing field through GameLogic::OnItemClick.
#include <memory>
#include <string>
#include <vector>

#include "core/ClockEvent.h"
#include "core/tables/BlockData.h"
#include "core/tables/ItemData.h"
#include "core/tables/NoteData.h"
#include "engine/kernel/Color.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "reskit/IPoolable.h"
#include "services/IAdRewarded.h"

class PathDeathItem;
class RotateUI;
class VagueArea;

class PathItem : public eng::Component, public IPoolable, public IAdRewarded {
  ENG_COMPONENT(PathItem)
 public:
  enum class ClickType { Init = 0, Pressing = 1, NofullPressed = 2, FullPressed = 3 };

  // The finished hold glow overshoots the tile by this much, canvas units.
  static constexpr float pressOffset = 25;
  static constexpr const char* zeroStr = "0";
  // Used when the template's own value is not positive.
  static constexpr float kDefaultFadeSpeed = 0.15f;
  static constexpr float kDefaultLiveTime = 1.5f;

  NoteData noteData;
  ItemData itemData;
  int roadIndex = 0;
  bool rolling = false;
  int deathType = 0;
  // 0: alive; > 0: music position (s) the run resumes from after a revive; -1: resume where paused.
  float dying = 0;
  double passTouchLineTime = 0;
  float passTouchLinePos = 0;
  double pressTime = 0;
  double tempPressTime = 0;
  eng::Ref<eng::Image> itemImage;
  eng::Ref<eng::CanvasGroup> pressImageAlpha;
  eng::Ref<eng::Image> pressImage1;
  eng::Ref<eng::Image> pressImage2;
  eng::Ref<RotateUI> rotate;
  eng::Ref<eng::RectTransform> rect;
  ClickType pressState = ClickType::Init;
  eng::Ref<eng::Image> pressEffect;
  eng::Ref<eng::Image> endEffect;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::RectTransform> maskRoot;
  eng::Ref<eng::RectTransform> mask;
  // Design units of a 1920-unit-high screen.
  float longPressPSOffset = -25;
  std::string longPreePsId;
  eng::Ref<eng::RectTransform> longPressPs;
  eng::Color deathColor = eng::Color::White();
  float fadeSpeed = 0;
  float liveTime = 0;
  bool debug = false;
  eng::Ref<eng::GameObject> deathItemObj;
  eng::Ref<eng::Text> adFreeItem;
  eng::Ref<eng::GameObject> deathAdItem;
  eng::Ref<eng::Image> deathFillImage;
  eng::Ref<eng::GameObject> pressGuideEffect;
  eng::Ref<eng::GameObject> pressGuideEffect1;
  eng::Ref<eng::GameObject> clickGuideEffect;
  bool inAd = false;
  eng::Ref<eng::Button> adReviveBtn;
  eng::Ref<VagueArea> area;
  std::vector<eng::Ref<PathDeathItem>> deathFollowList;
  eng::Tween tweener;

  void Spawn() override {}
  void Despawn() override {}
  bool CanDespawn() override { return true; }
  void OnAdRewarded(bool rewarded) override;

  void Init(int _index, const ItemData& _itemDate, const NoteData& _noteDate);

  // Pixels, y up, as pointer events carry them.
  void OnPointerDown(const eng::PointerEventData& eventData);
  void OnPointerUp(const eng::PointerEventData& eventData);
  void OnPointerExit(const eng::PointerEventData& eventData);

  void Close();
  // A tile of a row dropped after a miss: done, dimmed, in its own colour or the one given.
  void DropAfterMiss(const eng::Color* colour);
  void EndTween(float time);
  void ShowText(const std::string& txt);
  void OnShowRevive(bool show);
  void OnAdReviveBtnClick();
  void OnSKipAd();
  void SetDeathFollow(PathDeathItem* items);
  void RemoveDeathFollow();
  float GetPassLineOffset() const;
  void ShowReviveEffect(bool show);

  bool IsHold() const { return itemData.Type == ItemType::press; }
  float Y() const;
  float Height() const;
  // The lane reach of the touch area: a tenth of a second's fall in the edge lanes, none between.
  float LaneReach() const;

  static void DeclareFields(eng::Fields<PathItem>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The theme's block row; null without one.
  const BlockData* BlockRow() const;
  void ApplyLook();
  void SetPressEffect(const std::string& effectName);
  void SetY(float y);

  void Move(float dt);
  void CheckBottomMiss();
  void CheckOffScreen();
  void UpdateHold(float dt);
  void CheckLineCrossing();
  void CheckAutoPlay();
  void UpdateReviveCountdown(float dt);

  bool ResumeAfterRevive(float pressY);
  void PlayTapBurst();
  void FinishTap(eng::Vector2 pressPosition);
  // Up and exit alike: a completed hold ends FullPressed, an early one NofullPressed; scored once.
  void Release(const eng::PointerEventData& eventData);
  void AutoMoveClick();
  // Removes the front row once every tile of it has been touched (or finished).
  static void DropFrontRowIfDone(bool countPressingAsDone);
  bool InFrontRow() const;
  bool HoldComplete() const;
  void Deactivate();
  void HideGlow();
  void StopBlink();
  void Blink();

  int bgListener_ = 0;
  int lineListener_ = 0;
  std::shared_ptr<ClockEvent> blinkTimer_;
};
