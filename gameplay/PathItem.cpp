/*
 * Runs one falling tile from preparation to its end. Init sizes and resets it, then Update moves
 * it while the stage is GamePlaying and tests the new position for a miss, the way off the screen,
 * hold progress, the line crossing and auto-play. pressState ties these together: a tile leaves
 * Init by a touch, by auto-play or with a missed row, and later steps branch on it. Tiles
 * cooperate through the front row, which is dropped once its tiles are done. After a death, dying
 * marks the tiles concerned until an accepted press resumes play.
 */
#include "gameplay/PathItem.h"

#include <algorithm>
#include <cmath>

#include "core/ConfigId.h"
#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/ChangeData.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/FieldSprites.h"
#include "gameplay/FrontRow.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PathDeathItem.h"
#include "gameplay/RunHooks.h"
#include "gameplay/VagueArea.h"
#include "gameplay/Vibration.h"
#include "reskit/ObjectPooler.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "services/ReviveMgr.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/SetShown.h"
#include "ui/window/UIRoot.h"
#include "ui/widgets/RotateUI.h"

namespace {
using FieldMetrics::Config;

constexpr double kMillisecond = 0.001;
constexpr float kPressedAlpha = 0.2f;      // a finished tile
constexpr float kPressImageDimmed = 0.4f;  // its hold images
constexpr float kTouchedAlpha = 0.5f;      // a tap tile while its burst plays
constexpr float kBurstStartScale = 0.8f;
constexpr float kBurstSeconds = 0.08f;
constexpr float kScoreFadeSeconds = 0.8f;
constexpr float kHoldReachTiles = 1.5f;
constexpr long kHitVibrationMs = 45;
constexpr float kNoAdsToastSeconds = 1;
// The revive video's placement as the ad events report it.
constexpr int kReviveSituation = 4;
constexpr int kRewardedKind = 2;

GameLogic& Logic() { return *GameLogic::Instance(); }
GameDataMgr& Data() { return *GameDataMgr::Instance(); }
bool Playing() { return Logic().Stage() == GameStage::GamePlaying; }

void SetAlphaKeepColour(eng::Image* image, float alpha) {
  if (image) image->SetAlpha(alpha);
}

std::string SongIdText() {
  return Data().playSongData ? std::to_string(Data().playSongData->SongId) : "";
}

}  // namespace

void PathItem::DeclareFields(eng::Fields<PathItem>& f) {
  f.Add("itemImage", &PathItem::itemImage)
      .Add("pressImageAlpha", &PathItem::pressImageAlpha)
      .Add("pressImage1", &PathItem::pressImage1)
      .Add("pressImage2", &PathItem::pressImage2)
      .Add("rotate", &PathItem::rotate)
      .Add("rect", &PathItem::rect)
      .Add("pressEffect", &PathItem::pressEffect)
      .Add("endEffect", &PathItem::endEffect)
      .Add("scoreText", &PathItem::scoreText)
      .Add("maskRoot", &PathItem::maskRoot)
      .Add("mask", &PathItem::mask)
      .Add("longPressPSOffset", &PathItem::longPressPSOffset)
      .Add("deathColor", &PathItem::deathColor)
      .Add("fadeSpeed", &PathItem::fadeSpeed)
      .Add("liveTime", &PathItem::liveTime)
      .Add("deathItemObj", &PathItem::deathItemObj)
      .Add("adFreeItem", &PathItem::adFreeItem)
      .Add("deathAdItem", &PathItem::deathAdItem)
      .Add("deathFillImage", &PathItem::deathFillImage)
      .Add("pressGuideEffect", &PathItem::pressGuideEffect)
      .Add("pressGuideEffect1", &PathItem::pressGuideEffect1)
      .Add("clickGuideEffect", &PathItem::clickGuideEffect)
      .Add("adReviveBtn", &PathItem::adReviveBtn)
      .Add("area", &PathItem::area);
}

float PathItem::Y() const { return rect ? rect->anchoredPosition().y : 0; }
float PathItem::Height() const { return rect ? rect->sizeDelta().y : 0; }
void PathItem::SetY(float y) {
  if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

// The two outermost lanes get a touch allowance of their own. OnPointerDown adds it to how far up
// a hold may be pressed.
float PathItem::LaneReach() const {
  const bool edge = roadIndex == 0 || roadIndex == FieldMetrics::kLaneCount - 1;
  return edge ? Logic().OffsetForDelayEdge() : Logic().OffsetForDelayMid();
}

// The configured value is a share of the default tile length, not canvas units: 0.2 of a length of
// 300 gives 60.
float PathItem::GetPassLineOffset() const {
  return itemData.DefaultLength * Config(ConfigId::PassLineOffset);
}

// Null without a current theme, so callers have to test the result before reading colours or
// picture names.
const BlockData* PathItem::BlockRow() const {
  const auto& theme = Data().GetChangeData();
  return theme ? BlockDataManager::Instance()->GetItem(theme->BlockId) : nullptr;
}

// ---------------------------------------------------------------- preparing

void PathItem::Init(int _index, const ItemData& _itemDate, const NoteData& _noteDate) {
  const auto& theme = Data().GetChangeData();
  // A hold effect whose template is missing is not looked for again on every tile.
  if (!longPressPs && theme && theme->PressEffect != longPreePsId) SetPressEffect(theme->PressEffect);
  roadIndex = _index;
  noteData = _noteDate;
  itemData = _itemDate;
  ApplyLook();

  if (!rect) return;
  const float width = rect->sizeDelta().x;
  float height = itemData.DefaultLength;
  if (IsHold()) {
    // A hold is as tall as the distance it falls while it lasts: 500 ms at a speed of 1200 units
    // per second gives 600.
    height = static_cast<float>((noteData.EndTime - noteData.StartTime) * kMillisecond) * Logic().MoveSpeed();
    rect->SetSizeDelta({width, height});
    if (pressEffect) pressEffect->rectTransform()->SetSizeDelta({width, height});
    if (pressImageAlpha) pressImageAlpha->SetAlpha(1);
  } else {
    rect->SetSizeDelta({width, height});
  }
  if (maskRoot) SetShown(maskRoot->gameObject(), IsHold());

  if (area) area->Init(this);
  if (itemImage) itemImage->SetColor(eng::Color::White());
  pressState = ClickType::Init;
  if (mask) {
    mask->SetSizeDelta({width, height});
    mask->SetAnchoredPosition({0, 0});
  }
  if (maskRoot) {
    maskRoot->SetSizeDelta({width, height});
    maskRoot->SetAnchoredPosition({0, -height * 0.5f});
  }

  rolling = debug = inAd = false;
  deathType = 0;
  dying = 0;
  passTouchLineTime = pressTime = tempPressTime = 0;
  passTouchLinePos = 0;
  SetShown(pressEffect, false);
  if (scoreText) {
    eng::Tweens::Kill(scoreText.Get());
    scoreText->SetText("");
    scoreText->SetColor(eng::Color::White());
  }
  SetShown(deathItemObj.Get(), false);
  ShowReviveEffect(false);
  if (endEffect) {
    // PlayTapBurst grows the burst to full scale and leaves it there, so the start scale has to be
    // put back for the next use.
    endEffect->rectTransform()->SetLocalScale({kBurstStartScale, kBurstStartScale, 1});
    SetShown(endEffect, false);
  }
}

// Also runs on a background change and after the death blink, so it sets pictures only and leaves
// size and pressState alone.
void PathItem::ApplyLook() {
  const BlockData* block = BlockRow();
  if (!block || !itemImage) return;
  const bool green = RecordDataMgr::Instance()->showGreenItem;
  FieldSprites::Set(*itemImage, green ? FieldSprites::kGreen : (IsHold() ? block->PressRes : block->ClickRes));
  if (!block->PressTouchRes.empty() && pressEffect) FieldSprites::Set(*pressEffect, block->PressTouchRes);
  if (!block->LineEffectRes.empty() && pressImage1) FieldSprites::Set(*pressImage1, block->LineEffectRes);
  if (!block->DotEffectRes.empty() && pressImage2) FieldSprites::Set(*pressImage2, block->DotEffectRes);
  if (endEffect) {
    if (auto colour = eng::Color::FromHex(block->ClickEffectColor))
      endEffect->SetColor({colour->r, colour->g, colour->b, endEffect->alpha()});
    // A block without a burst picture clears the sprite; otherwise the picture of the previous
    // theme would stay.
    if (block->AniRes.empty() || block->AniRes == zeroStr)
      endEffect->SetSprite(nullptr);
    else
      FieldSprites::Set(*endEffect, block->AniRes);
  }
  const auto& theme = Data().GetChangeData();
  if (theme && theme->PressEffect != longPreePsId) SetPressEffect(theme->PressEffect);
  if (rotate) rotate->SetEnabled(false);
}

void PathItem::SetPressEffect(const std::string& effectName) {
  longPreePsId = effectName;
  // The old effect is hidden before its reference is dropped, since afterwards this tile has no
  // way left to reach it.
  if (longPressPs) SetShown(longPressPs->gameObject(), false);
  longPressPs = {};
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!pool || effectName.empty()) return;
  eng::GameObject* effect = pool->Spawn(ResType::effect, effectName, {});
  if (!effect) return;
  effect->SetParent(gameObject(), false);
  longPressPs = eng::RectOf(effect);
  if (longPressPs) longPressPs->SetLocalZ(0);
  effect->SetActive(false);
}

// ---------------------------------------------------------------- each frame

void PathItem::Awake() {
  fadeSpeed = FieldMetrics::PositiveOrDefault(fadeSpeed, kDefaultFadeSpeed, "GameItem fadeSpeed");
  liveTime = FieldMetrics::PositiveOrDefault(liveTime, kDefaultLiveTime, "GameItem liveTime");
}

void PathItem::OnEnable() {
  // Zero means not crossed yet, so after the line changes CheckLineCrossing records a fresh time
  // and position.
  lineListener_ = Logic().OnLineChanged.AddListener([this] { passTouchLineTime = 0; });
  bgListener_ = Logic().OnBgChaned.AddListener([this] { ApplyLook(); });
  if (adReviveBtn) adReviveBtn->onClick.AddListener([this] { OnAdReviveBtnClick(); });
}

void PathItem::OnDisable() {
  // Instance can be null here, for example when the logic object goes before the tile, and then
  // there is nothing to unsubscribe from.
  if (GameLogic* logic = GameLogic::Instance()) {
    logic->OnLineChanged.RemoveListener(lineListener_);
    logic->OnBgChaned.RemoveListener(bgListener_);
  }
  if (adReviveBtn) adReviveBtn->onClick.RemoveAllListeners();
}

void PathItem::Update() {
  const float dt = eng::Time::deltaTime();
  // Comes before the stage test because the countdown runs in GameRevive, when the rest of Update
  // is skipped.
  UpdateReviveCountdown(dt);
  if (!Playing() || !rect) return;
  // Moves first, so that all the checks below judge the position of this frame.
  Move(dt);
  CheckBottomMiss();
  CheckOffScreen();
  UpdateHold(dt);
  CheckLineCrossing();
  CheckAutoPlay();
}

void PathItem::Move(float dt) { SetY(Y() - Logic().MoveSpeed() * dt); }

void PathItem::CheckBottomMiss() {
  // The miss comes when the point half a height above Y reaches 0: a tile 300 tall is missed at Y
  // -150. Only untouched tiles count.
  if (pressState != ClickType::Init || Y() + Height() * 0.5f > 0) return;
  Data().SetCombo(0);
  FrontRow::SendShowMiss(noteData);
  if (Data().Hp() > 1) {
    Data().SetHp(Data().Hp() - 1);
    // DropAfterMiss takes the untouched tiles of the row out of Init, so one missed row does not
    // cost a further hp on the next frame.
    FrontRow::ForEach([](PathItem& tile) { tile.DropAfterMiss(nullptr); });
    FrontRow::Drop();
  } else {
    AudioMgr::Instance()->StopBGMMusic();
    AudioMgr::Instance()->PlaySoundFx("death");
    // The row takes over the crossing time of this tile, so its tiles and the dying mark agree on
    // one moment.
    const double at = passTouchLineTime;
    FrontRow::ForEach([at](PathItem& tile) { tile.passTouchLineTime = at; });
    FrontRow::MarkDying(at);
    Logic().SetStage(GameStage::GameRollback);
  }
  RemoveDeathFollow();
}

void PathItem::CheckOffScreen() {
  // A hold still being pressed stays active even when it is fully below the screen, so that
  // Release can still score it.
  if (pressState == ClickType::Pressing || Y() + Height() > 0) return;
  // Under auto-play the auto-play step alone ends the song, so it ends once.
  if (!AutoMove::useAutoMove && noteData.isEndNote && Data().ItemQueue.empty() && Playing()) {
    Data().SetGameStar(3);
    Logic().OnGameEnding(true);
  }
  Deactivate();
}

// Compares whole units only: a height of 600.7 with a pressOffset of 10 asks for 610, which a glow
// of 610.2 meets. Without a pressEffect a hold is never complete, and Release then ends it as
// NofullPressed.
bool PathItem::HoldComplete() const {
  if (!pressEffect) return false;
  const float glow = pressEffect->rectTransform()->sizeDelta().y;
  return std::trunc(glow) >= std::trunc(Height()) + pressOffset;
}

void PathItem::UpdateHold(float dt) {
  if (pressState != ClickType::Pressing || !IsHold() || !pressEffect) return;
  // The glow and effect go as soon as the hold is full, but pressState stays Pressing until
  // Release turns it into FullPressed.
  if (HoldComplete()) {
    if (longPressPs) SetShown(longPressPs->gameObject(), false);
    SetShown(pressEffect, false);
    SetAlphaKeepColour(itemImage.Get(), kPressedAlpha);
    return;
  }
  // The glow grows by exactly what the tile has just fallen, so its top stays level with the
  // finger: Y 400 with a glow of 100 becomes Y 390 with 110, still 500.
  const float fall = Logic().MoveSpeed() * dt;
  eng::RectTransform* glow = pressEffect->rectTransform();
  const float glowHeight = std::min(Height() + pressOffset, glow->sizeDelta().y + fall);
  glow->SetSizeDelta({glow->sizeDelta().x, glowHeight});
  if (mask) {
    // Moving by half of what the height loses keeps the upper edge of a centred mask in place
    // while its lower edge rises with the glow.
    mask->SetAnchoredPosition({0, std::min(Height() * 0.5f, mask->anchoredPosition().y + fall * 0.5f)});
    mask->SetSizeDelta({mask->sizeDelta().x, std::max(0.0f, mask->sizeDelta().y - fall)});
  }
  if (longPressPs) {
    eng::GameObject* effect = longPressPs->gameObject();
    SetShown(effect, true);
    // The effect starts out as a child of the tile. It moves up to the tile's parent because the
    // position below is built from Y(), which is measured there.
    if (effect->parent() != gameObject()->parent()) effect->SetParent(gameObject()->parent(), false);
    // Scales the offset from the design height to the real canvas: on a canvas 1.25 times as high,
    // 40 becomes 50.
    const float offset = longPressPSOffset / FieldMetrics::kDesignHeight * FieldMetrics::CanvasHeight();
    longPressPs->SetAnchoredPosition({0, Y() + offset + glowHeight});
  }
}

void PathItem::CheckLineCrossing() {
  if (passTouchLineTime != 0) return;
  // Records the first frame in which the tile is low enough: with the line at 500 and an offset of
  // 60, that is Y 440 or below.
  if (Data().touchLinePos >= Y() + GetPassLineOffset()) {
    passTouchLineTime = FieldMetrics::MusicTime();
    passTouchLinePos = Y();
  }
}

void PathItem::CheckAutoPlay() {
  if (!AutoMove::useAutoMove) return;
  // With lineBasePos 500, a distance of 0.5 and a default length of 300, auto-play presses once Y
  // is below 350.
  const float pressLine = Logic().lineBasePos - Config(ConfigId::AutoPlayPressDistance) * FieldMetrics::DefaultLength();
  // The activeSelf test is needed because CheckOffScreen may have deactivated the tile earlier in
  // this same Update.
  if (Y() < pressLine && pressState == ClickType::Init && gameObject()->activeSelf()) AutoMoveClick();
  // Auto-played holds remain Pressing, which CheckOffScreen passes over, so they are taken down
  // here.
  if (Y() + Height() > 0) return;
  if (noteData.isEndNote && Playing()) {
    Data().SetGameStar(3);
    Logic().OnGameEnding(true);
  }
  Deactivate();
  HideGlow();
}

void PathItem::UpdateReviveCountdown(float dt) {
  if (Logic().Stage() != GameStage::GameRevive || dying == 0) return;
  if (!deathItemObj || !deathItemObj->activeSelf()) return;
  const float full = Config(ConfigId::ReviveCountdown);
  if (Logic().ReviveTime() > 0) {
    // inAd stops the clock while a video shows, and the test below uses it too, so the time of 0
    // set for the video is not taken as a refusal.
    if (!inAd) Logic().SetReviveTime(Logic().ReviveTime() - dt);
    if (deathFillImage && full > 0) deathFillImage->SetFillAmount(Logic().ReviveTime() / full);
  }
  if (Logic().ReviveTime() <= 0 && !inAd) {
    // The full time is put back before refusing, so the next countdown does not begin at 0.
    Logic().SetReviveTime(full);
    Logic().RefuseRevive();
  }
}

// ---------------------------------------------------------------- touches

void PathItem::OnPointerDown(const eng::PointerEventData& eventData) {
  const GameStage stage = Logic().Stage();
  const float full = Config(ConfigId::ReviveCountdown);
  const float revive = Logic().ReviveTime();
  // Only an untouched tile takes a press: a click or drag start after the press of a hold must not
  // start it again, which would score it twice.
  if (rolling || AutoMove::useAutoMove || pressState != ClickType::Init) return;
  if (stage == GameStage::GameRollback || stage == GameStage::Reding) return;
  // A press is ignored while the countdown is partly used up. OnSKipAd sets it back to full, which
  // is what lets the next press through.
  if (stage == GameStage::GameRevive && revive > 0 && revive < full) return;

  const eng::Vector2 press = FieldMetrics::ScreenToCanvas(eventData.position);
  // Must come before the Playing test, because after a revive this call is what sets the stage to
  // GamePlaying.
  if (!ResumeAfterRevive(press.y)) return;
  if (!FrontRow::Contains(*this) || !Playing()) return;

  Logic().OnTouchItem.Invoke();
  if (IsHold()) {
    // Only the lower part of a hold can be pressed: with a default length of 300 and a reach of
    // 40, up to 490 units above Y.
    if (press.y - Y() > itemData.DefaultLength * kHoldReachTiles + LaneReach()) return;
    pressState = ClickType::Pressing;
    // A hold counts as done for the row from the moment it is pressed, so the next row need not
    // wait for its release.
    DropFrontRowIfDone(true);
    if (pressEffect) {
      SetShown(pressEffect, true);
      eng::RectTransform* glow = pressEffect->rectTransform();
      // The glow starts at the finger rather than at the bottom of the tile, so pressing higher up
      // leaves less to hold.
      const float glowHeight = press.y - Y() + Config(ConfigId::HoldGlowStartHeight);
      glow->SetSizeDelta({glow->sizeDelta().x, glowHeight});
      if (mask) {
        mask->SetAnchoredPosition({0, glowHeight * 0.5f});
        const float offset = longPressPSOffset / -FieldMetrics::kDesignHeight * FieldMetrics::CanvasHeight();
        // The mask keeps what the glow has not covered. Dividing by the negative design height
        // makes a positive longPressPSOffset shorten it further: height 600, glow 150 and offset
        // -20 leave 430.
        mask->SetSizeDelta({mask->sizeDelta().x, Height() - glowHeight + offset});
      }
    }
  } else {
    FinishTap(eventData.position);
  }
  Vibration::Vibrate(kHitVibrationMs);
  RemoveDeathFollow();
  // Release subtracts this from the music time to get how long the hold was pressed.
  tempPressTime = FieldMetrics::MusicTime();
}

// Returns false to reject the press. With no dying tile in the front row it only refills the
// countdown. A positive dying is the position the main music restarts from, while -1 continues the
// stopped music.
bool PathItem::ResumeAfterRevive(float pressY) {
  if (PathItem* d = FrontRow::Find([](const PathItem& t) { return t.dying > 0 || t.dying == -1; })) {
    // With a default length of 300 and the dying tile at Y 200, a press above 500 does not resume
    // the run.
    if (pressY - d->Y() > d->itemData.DefaultLength) return false;
    // While the lead-in is still running, only the stage changes and the music is not started
    // here.
    const bool leadInOver = Logic().blankTime == Logic().FakeTime();
    if (d->dying > 0) {
      if (leadInOver && Data().playSongData)
        AudioMgr::Instance()->PlayMainMusic(*Data().playSongData, false, d->dying, 0);
      Logic().SetStage(GameStage::GamePlaying);
    } else {
      Logic().SetStage(GameStage::GamePlaying);
      if (leadInOver) AudioMgr::Instance()->ContinueBGMMusic();
    }
    // Clears the whole row, so a press on its next tile does not restart the music.
    FrontRow::ForEach([](PathItem& tile) {
      tile.dying = 0;
      tile.ShowReviveEffect(false);
    });
  }
  Logic().SetReviveTime(Config(ConfigId::ReviveCountdown));
  return true;
}

void PathItem::PlayTapBurst() {
  if (itemImage) FieldSprites::ShowTapped(*itemImage, BlockRow(), kTouchedAlpha);
  if (!endEffect) return;
  SetShown(endEffect, true);
  // The tile may be gone before the burst ends, so the callback holds a reference it can test
  // instead of using this directly.
  eng::Ref<PathItem> self(this);
  eng::Tweens::Scale(endEffect->rectTransform(), eng::Vector3{1, 1, 1}, kBurstSeconds)
      .SetEase(eng::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        SetAlphaKeepColour(self->itemImage.Get(), kPressedAlpha);
        SetShown(self->endEffect, false);
      });
}

void PathItem::FinishTap(eng::Vector2 pressPosition) {
  pressState = ClickType::Pressing;
  PlayTapBurst();
  // The final state is set and the row checked before OnItemClick, so its listeners find the tap
  // already settled.
  pressState = ClickType::FullPressed;
  DropFrontRowIfDone(true);
  Logic().OnItemClick.Invoke(this, pressPosition);
}

void PathItem::OnPointerUp(const eng::PointerEventData& eventData) { Release(eventData); }
void PathItem::OnPointerExit(const eng::PointerEventData& eventData) { Release(eventData); }

void PathItem::Release(const eng::PointerEventData& eventData) {
  if (rolling || AutoMove::useAutoMove || !Playing()) return;
  // Up and exit of the same touch both arrive here. The first takes pressState out of Pressing, so
  // the second cannot score the hold again.
  if (IsHold() && pressState == ClickType::Pressing) {
    if (!HoldComplete()) {
      pressState = ClickType::NofullPressed;
    } else {
      SetShown(pressEffect, false);
      pressState = ClickType::FullPressed;
      SetAlphaKeepColour(itemImage.Get(), kPressedAlpha);
      if (pressImageAlpha) pressImageAlpha->SetAlpha(kPressImageDimmed);
    }
    pressTime = FieldMetrics::MusicTime() - tempPressTime;
    Logic().OnItemClick.Invoke(this, eventData.position);
  }
  if (longPressPs) SetShown(longPressPs->gameObject(), false);
}

// Does the work of a press without a finger: the glow starts at its configured height, and a hold
// reports OnItemClick at once instead of on release.
void PathItem::AutoMoveClick() {
  Logic().OnTouchItem.Invoke();
  if (IsHold()) {
    pressState = ClickType::Pressing;
    if (pressEffect) {
      SetShown(pressEffect, true);
      eng::RectTransform* glow = pressEffect->rectTransform();
      const float glowHeight = Config(ConfigId::HoldGlowStartHeight);
      glow->SetSizeDelta({glow->sizeDelta().x, glowHeight});
      if (mask) {
        mask->SetAnchoredPosition({0, glowHeight * 0.5f});
        const float offset = longPressPSOffset / -FieldMetrics::kDesignHeight * FieldMetrics::CanvasHeight();
        mask->SetSizeDelta({mask->sizeDelta().x, mask->sizeDelta().y - glowHeight + offset});
      }
    }
    Logic().OnItemClick.Invoke(this, {0, 0});
  } else {
    FinishTap({0, 0});
  }
  DropFrontRowIfDone(false);
  tempPressTime = FieldMetrics::MusicTime();
}

// Drops the front row once none of its tiles is in Init. The flag decides about holds: with one
// tile tapped and one hold still Pressing, true drops the row and false keeps it.
void PathItem::DropFrontRowIfDone(bool countPressingAsDone) {
  if (!FrontRow::Exists()) return;
  bool done = true;
  FrontRow::ForEach([&](PathItem& tile) {
    if (tile.pressState == ClickType::Init) done = false;
    if (!countPressingAsDone && tile.pressState == ClickType::Pressing) done = false;
  });
  if (done) FrontRow::Drop();
}

void PathItem::Deactivate() {
  SetShown(gameObject(), false);
  // Markers must stop following a tile that no longer moves; without a target they fall on their
  // own.
  RemoveDeathFollow();
}

void PathItem::HideGlow() {
  SetShown(pressEffect, false);
  if (longPressPs) SetShown(longPressPs->gameObject(), false);
}

// ---------------------------------------------------------------- labels, rollback, revive

void PathItem::ShowText(const std::string& txt) {
  // A hold let go too early shows no label.
  if (pressState == ClickType::NofullPressed || !scoreText) return;
  eng::Tweens::Kill(scoreText.Get());
  scoreText->SetText(txt);
  scoreText->SetColor(eng::Color::White());
  eng::Tweens::Fade(scoreText.Get(), 0.0f, kScoreFadeSeconds).SetEase(eng::Ease::Linear);
}

void PathItem::DropAfterMiss(const eng::Color* colour) {
  // Tiles already touched keep their state and look; only untouched ones are written off. A null
  // colour leaves the tint as it is and just dims the tile.
  if (pressState != ClickType::Init) return;
  pressState = ClickType::FullPressed;
  if (itemImage && colour) itemImage->SetColor(*colour);
  SetAlphaKeepColour(itemImage.Get(), kPressedAlpha);
  if (pressImageAlpha) pressImageAlpha->SetAlpha(kPressImageDimmed);
}

// Finishes the tile whatever its state, unlike DropAfterMiss, and takes its colour from the block
// row.
void PathItem::Close() {
  if (const BlockData* block = BlockRow())
    if (auto colour = eng::Color::FromHex(block->ClickEndColor); colour && itemImage)
      itemImage->SetColor({colour->r, colour->g, colour->b, kPressedAlpha});
  if (pressImageAlpha) pressImageAlpha->SetAlpha(kPressImageDimmed);
  HideGlow();
  pressState = ClickType::FullPressed;
}

void PathItem::Blink() {
  if (!itemImage) return;
  eng::Ref<PathItem> self(this);
  // Each fade starts the next one, with fadeSpeed as its length in seconds. The chain ends when
  // the stage leaves GameRollback or StopBlink has cleared blinkTimer_.
  tweener = eng::Tweens::Fade(itemImage.Get(), 0.0f, fadeSpeed).SetEase(eng::Ease::Linear).OnComplete([self] {
    if (!self || Logic().Stage() != GameStage::GameRollback || !self->blinkTimer_) return;
    if (self->itemImage) self->itemImage->SetColor({self->deathColor.r, self->deathColor.g, self->deathColor.b, 1});
    self->Blink();
  });
}

void PathItem::StopBlink() {
  tweener.Kill();
  blinkTimer_.reset();
}

void PathItem::EndTween(float time) {
  // This kind of death takes all hp at once and skips the blink. The type is cleared first, so a
  // later call takes the normal way.
  if (deathType == 1) {
    deathType = 0;
    Data().SetHp(0);
    return;
  }
  if (pressState == ClickType::NofullPressed) return;
  if (itemImage) {
    // The sprite is removed so that the plain death colour shows; ApplyLook in the timer below
    // brings the picture back.
    itemImage->SetSprite(nullptr);
    itemImage->SetColor({deathColor.r, deathColor.g, deathColor.b, 1});
  }
  eng::Ref<PathItem> self(this);
  blinkTimer_ = GameClock::Instance()->CreateClock(liveTime, 1, [self, time] {
    if (!self) return;
    self->StopBlink();
    if (self->rect && self->itemImage) {
      self->ApplyLook();
      self->itemImage->SetColor(eng::Color::White());
    }
    // A time of 0 keeps the earlier dying value. It is set before the hp loss because OnShowRevive
    // passes over tiles whose dying is 0.
    if (time != 0) self->dying = time;
    Data().SetHp(Data().Hp() - 1);
  });
  Blink();
}

void PathItem::OnShowRevive(bool show) {
  if (!show || dying == 0) return;
  // A record of 0 means no death so far, and that first revive is free.
  const int firstDeath = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::IsFirstDeath, 0, 0);
  ReviveMgr::Instance()->CheckRevive(firstDeath > 0);
  const bool free = firstDeath <= 0;
  SetShown(deathAdItem.Get(), !free);
  if (adFreeItem) {
    // The visibility of this label is also the flag OnAdReviveBtnClick reads to choose between a
    // free revive and a video.
    SetShown(adFreeItem, free);
    if (free) adFreeItem->SetText(LanguageManager::GetValidatedString("free"));
  }
  SetShown(deathItemObj.Get(), true);
}

void PathItem::OnAdReviveBtnClick() {
  if (adFreeItem && adFreeItem->gameObject()->activeSelf()) {
    OnSKipAd();
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->adn || !ads->adn->isAdVideoAvailable()) {
    RunHooks::Toast(LanguageManager::GetValidatedString("no_ads"), kNoAdsToastSeconds);
    return;
  }
  // Has to be true while the time is 0, or UpdateReviveCountdown would refuse the revive.
  inAd = true;
  // The countdown shows 0 and waits while the video shows; set before the video, whose answer may
  // come at once.
  Logic().SetReviveTime(0);
  AudioMgr::Instance()->PlaySoundFx("sound_2001");
  const std::string song = SongIdText();
  RunHooks::Send("button_click", {{"page", "revive"}, {"song_id", song}, {"button", "500"}});
  RunHooks::Send("click_revive", {{"song_id", song}, {"progress", "1"}});
  AnalyticDataHelper::adData = AdAnalticData("revive", kReviveSituation, kRewardedKind, 0, "reviveWnd", "revive");
  RunHooks::Send("ads_request", {{"page", "revive"},
                                 {"event_situation", std::to_string(kReviveSituation)},
                                 {"ads_type", std::to_string(kRewardedKind)}});
  if (UIRoot* root = UIRoot::Instance()) root->HideToast();
  ads->ShowRewardAds(AdType::Revive, this, true);
}

void PathItem::OnAdRewarded(bool rewarded) {
  if (rewarded) {
    OnSKipAd();
    RunHooks::Send("click_revive_success", {{"song_id", SongIdText()}});
    return;
  }
  // The countdown itself was set to 0 for the video, but the fill still holds the share that was
  // left: 0.4 of 5 s gives back 2 s. Without the image the time stays 0, and the next countdown
  // step refuses the revive.
  const float fill = deathFillImage ? deathFillImage->fillAmount() : 0;
  Logic().SetReviveTime(fill * Config(ConfigId::ReviveCountdown));
  inAd = false;
}

// Grants the revive but does not restart play: the stage and the dying marks stay until
// ResumeAfterRevive accepts a press.
void PathItem::OnSKipAd() {
  Data().SetHp(1);
  SetShown(deathItemObj.Get(), false);
  Logic().SetReviveTime(Config(ConfigId::ReviveCountdown));
  RunHooks::Call(RunHooks::Current().windows.closeRevive);
  FrontRow::ForEach([](PathItem& tile) {
    // Only tiles still waiting for a touch get the guide. inAd is cleared for the row, so its
    // countdown can run at a later death.
    tile.ShowReviveEffect(tile.pressState == ClickType::Init);
    tile.inAd = false;
  });
  if (UIRoot* root = UIRoot::Instance()) root->HideToast();
  ReviveMgr::Instance()->GetRevive();
}

// Sets all three guides on every call, so a tile that changes between tap and hold does not keep
// the guide of its former kind. The theme picks which of the two hold guides is used.
void PathItem::ShowReviveEffect(bool show) {
  if (!IsHold()) {
    SetShown(clickGuideEffect.Get(), show);
    SetShown(pressGuideEffect.Get(), false);
    SetShown(pressGuideEffect1.Get(), false);
    return;
  }
  const auto& theme = Data().GetChangeData();
  const bool slide = theme && theme->ReviveEffectType != 0;
  SetShown(pressGuideEffect1.Get(), show && slide);
  SetShown(pressGuideEffect.Get(), show && !slide);
  SetShown(clickGuideEffect.Get(), false);
}

void PathItem::SetDeathFollow(PathDeathItem* items) {
  if (!items) return;
  // The marker takes its height from this rect until RemoveDeathFollow clears it.
  items->targetRect = rect;
  deathFollowList.emplace_back(items);
}

// Runs on a press as well as on a miss or removal. Markers are tested because they can disappear
// before the tile does.
void PathItem::RemoveDeathFollow() {
  for (const auto& marker : deathFollowList)
    if (marker) marker->targetRect = {};
  deathFollowList.clear();
}
