/*
 * Lowers a bonus coin by speed times frame time, switches it off once it has left, and lets a coin
 * of the last row end the stage. A touch is handled apart from that movement: it marks the coin as
 * taken, raises the gold count and starts the fade and the flight. Both paths share the tile's
 * object, but the flying image is moved out of it first.
 */
#include "gameplay/GoldPathItem.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/RunHooks.h"

void GoldPathItem::DeclareFields(eng::Fields<GoldPathItem>& f) {
  f.Include<eng::Selectable>();
  f.Add("rect", &GoldPathItem::rect).Add("targetImage", &GoldPathItem::targetImage).Add("moveImage", &GoldPathItem::moveImage);
}

void GoldPathItem::Init(bool isLast) {
  // Only the height is set; the width stays as laid out.
  if (rect) rect->SetSizeDelta({rect->sizeDelta().x, FieldMetrics::DefaultLength()});
  isLastNote = isLast;
}

void GoldPathItem::Update() {
  if (!rect) return;
  GameLogic* logic = GameLogic::Instance();
  if (logic->Stage() == GameStage::GoldDown)
    rect->SetAnchoredPosition({0, rect->anchoredPosition().y - logic->MoveSpeed() * eng::Time::deltaTime()});
  // Checked in every stage, although the coin moves only in GoldDown. At a height of 400 the tile
  // goes once y reaches -400.
  if (rect->anchoredPosition().y + rect->sizeDelta().y > 0) return;
  gameObject()->SetActive(false);
  if (isLastNote) EndStage();
}

// Every tile of the last row calls this as it leaves; the stage ends at the first.
void GoldPathItem::EndStage() {
  GameLogic* logic = GameLogic::Instance();
  // The first caller sets GameResult below, so the other tiles of the row return here and the
  // result opens once.
  if (logic->Stage() == GameStage::GameResult) return;
  const RunWindowHooks& windows = RunHooks::Current().windows;
  RunHooks::Call(windows.closePlaying);
  RunHooks::Call(windows.closePlayGame);
  logic->SetStage(GameStage::GameResult);
  RunHooks::Call(windows.openResult);
}

void GoldPathItem::OnPointerDown(eng::PointerEventData& eventData) {
  // A coin pays once; later touches end here.
  if (isEnd) return;
  Selectable::OnPointerDown(eventData);
  isEnd = true;
  if (targetImage) eng::Tweens::Fade(targetImage.Get(), 0.0f, kCoinFadeSeconds);
  // The coin counts at the touch, so a result that opens while it flies still pays it.
  GameDataMgr::Instance()->SetGoldNum(GameDataMgr::Instance()->GoldNum() + 1);
  AudioMgr::Instance()->PlaySoundFx("hitgold", false, false, true);
  if (!moveImage) return;
  eng::GameObject* coin = moveImage->gameObject();
  coin->SetActive(true);
  eng::GameObject* field = coin;
  // kLevelsToField counts from the tile, and the image sits one level below it, hence four steps
  // up. If the chain is shorter, field ends null and the image keeps its parent.
  for (int level = 0; level < kLevelsToField + 1 && field; ++level) field = field->parent();
  if (field) coin->SetParent(field, true);
  // The callback holds its own reference and tests it, so it needs neither the tile nor a living
  // image.
  eng::Ref<eng::Image> flying = moveImage;
  eng::Tweens::AnchorPos(moveImage->rectTransform(), eng::Vector2{kCounterX, kCounterY}, kFlySeconds)
      .SetEase(eng::Ease::Linear)
      .OnComplete([flying] {
        if (flying) flying->gameObject()->SetActive(false);
      });
}
