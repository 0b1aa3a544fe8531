/*
 * Takes one marker through its fade or blink, its timed life and what follows. Init picks the
 * course from deathType: a survivable marker only fades while Update moves it, a fatal one changes
 * the stage, starts a life timer and blinks. The timer deactivates the object, and OnDisable then
 * cleans up and, for an expired marker, decides whether the run goes on to the revive.
 */
#include "gameplay/PathDeathItem.h"

#include "core/GameClock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"

namespace {
constexpr float kSurvivableFadeSeconds = 0.5f;
}

void PathDeathItem::DeclareFields(eng::Fields<PathDeathItem>& f) {
  f.Add("uiImage", &PathDeathItem::uiImage)
      .Add("fadeSpeed", &PathDeathItem::fadeSpeed)
      .Add("liveTime", &PathDeathItem::liveTime)
      .Add("rect", &PathDeathItem::rect);
}

void PathDeathItem::Awake() {
  fadeSpeed = FieldMetrics::PositiveOrDefault(fadeSpeed, kDefaultFadeSpeed, "GameDeathItem fadeSpeed");
  liveTime = FieldMetrics::PositiveOrDefault(liveTime, kDefaultLiveTime, "GameDeathItem liveTime");
}

void PathDeathItem::Init(int _deathType) {
  deathType = _deathType;
  started_ = true;
  if (!uiImage) return;
  eng::Tweens::Kill(uiImage.Get());
  uiImage->SetAlpha(1);
  if (deathType == kSurvivable) {
    eng::Tweens::Fade(uiImage.Get(), 0.0f, kSurvivableFadeSeconds).SetEase(eng::Ease::Linear);
    return;
  }
  GameLogic::Instance()->SetStage(GameStage::Reding);
  eng::Ref<PathDeathItem> self(this);
  lifeTimer_ = GameClock::Instance()->CreateClock(liveTime, 1, [self] {
    if (!self) return;
    // Must be set before the object is deactivated, because OnDisable reads it to tell expiry from
    // teardown.
    self->expired_ = true;
    self->gameObject()->SetActive(false);
  });
  Blink();
}

void PathDeathItem::Blink() {
  eng::Ref<PathDeathItem> self(this);
  // fadeSpeed is a duration: with the defaults, fades of 0.15 s in a life of 1.5 s make about ten
  // blinks.
  eng::Tweens::Fade(uiImage.Get(), 0.0f, fadeSpeed).SetEase(eng::Ease::Linear).OnComplete([self] {
    if (!self || !self->gameObject()->activeInHierarchy() || !self->uiImage) return;
    self->uiImage->SetAlpha(1);
    self->Blink();
  });
}

void PathDeathItem::Update() {
  if (deathType != kSurvivable || !rect) return;
  if (GameLogic::Instance()->Stage() != GameStage::GamePlaying) return;
  float y = rect->anchoredPosition().y;
  if (targetRect)
    y = targetRect->anchoredPosition().y;
  else
    y -= GameLogic::Instance()->MoveSpeed() * eng::Time::deltaTime();
  rect->SetAnchoredPosition({0, y});
}

// Only the marker's own expiry leads on to the revive: a marker taken down with the field (pool
// reset, scene unload) must not start the death of a run that is being torn down.
void PathDeathItem::OnDisable() {
  if (!started_) return;
  started_ = false;
  // Copied and cleared first, so a marker used again starts without a leftover expiry.
  const bool expired = expired_;
  expired_ = false;
  if (lifeTimer_) GameClock::Instance()->RemoveClock(lifeTimer_);
  lifeTimer_.reset();
  if (uiImage) eng::Tweens::Kill(uiImage.Get());
  if (!expired || deathType != kFatalBeforeLine) return;
  GameLogic* logic = GameLogic::Instance();
  // The stage moves on before hp drops to 0, and hp is left alone if the run has meanwhile gone to
  // some other stage.
  if (logic->Stage() == GameStage::Reding) logic->SetStage(GameStage::GameRevive);
  if (logic->Stage() == GameStage::GameRevive) GameDataMgr::Instance()->SetHp(0);
}
