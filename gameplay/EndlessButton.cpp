/*
 * Runs the button that switches a song between normal and endless mode. The game logic holds the
 * current mode, a click changes it and stores it under the song's id, and Refresh shows the
 * matching child. A tip bubble, hidden by its alpha, explains the lock or announces the new mode.
 */
#include "gameplay/EndlessButton.h"

#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/SongData.h"
#include "engine/kernel/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "ui/localisation/LocalizationText.h"
#include "ui/window/SetShown.h"

namespace {
int SongId() {
  // Without a chosen song the id is 0, and records are then read and written under 0.
  const auto& song = GameDataMgr::Instance()->playSongData;
  return song ? song->SongId : 0;
}
int SongStars() { return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SongStarList, SongId(), 0); }
}  // namespace

eng::GameObject* EndlessButton::Part(const char* path) const { return gameObject()->Find(path); }

eng::CanvasGroup* EndlessButton::Bubble() const {
  eng::GameObject* tip = Part("Tip");
  return tip ? tip->GetComponent<eng::CanvasGroup>() : nullptr;
}

void EndlessButton::SetTipKey(const char* key) {
  eng::GameObject* text = Part("Tip/Text");
  if (LocalizationText* label = text ? text->GetComponent<LocalizationText>() : nullptr) label->SetKey(key);
}

void EndlessButton::OnEnable() {
  if (eng::Button* button = gameObject()->GetComponent<eng::Button>())
    button->onClick.AddListener([this] { OnEndlessBtnClick(); });
  Refresh();
  if (eng::CanvasGroup* bubble = Bubble()) bubble->SetAlpha(0);
  RecordDataMgr& records = *RecordDataMgr::Instance();
  // The announcement appears once: it needs three stars, the AutoOpenShop record at 1 and its own
  // record still at 0, which is set to 1 below.
  if (SongStars() == kStarsForEndless && records.GetRecordDataInt(RecordKey::TipsForEndless, 0, 0) == 0 &&
      records.GetRecordDataInt(RecordKey::AutoOpenShop, 0, 0) == 1) {
    if (eng::CanvasGroup* bubble = Bubble()) bubble->SetAlpha(1);
    SetTipKey(kNewModeKey);
    SetShown(Part("RedPoint"), true);
    records.SetRecordDataInt(RecordKey::TipsForEndless, 1, 0);
    if (eng::Animator* ani = gameObject()->GetComponentInChildren<eng::Animator>(true)) ani->SetEnabled(true);
  }
}

void EndlessButton::OnDisable() {
  // Clears every listener of the button, including any added elsewhere. Without it, each new
  // OnEnable would add another handler and one click would toggle twice.
  if (eng::Button* button = gameObject()->GetComponent<eng::Button>()) button->onClick.RemoveAllListeners();
}

void EndlessButton::Refresh() {
  const bool endless = GameLogic::Instance()->GetGameMode() == GameMode::endless;
  SetShown(Part("On"), endless);
  SetShown(Part("Off"), !endless);
}

void EndlessButton::ShowTips() {
  eng::CanvasGroup* bubble = Bubble();
  if (!bubble) return;
  // A fade still running from an earlier click is ended first, so it cannot pull down the alpha
  // just set to 1.
  eng::Tweens::Kill(bubble);
  SetShown(Part("RedPoint"), false);
  bubble->SetAlpha(1);
  eng::Tweens::Fade(bubble, 0.0f, kTipSeconds);
}

void EndlessButton::OnEndlessBtnClick() {
  GameLogic& logic = *GameLogic::Instance();
  if (logic.GetGameMode() == GameMode::normal) {
    // Stars are checked only on the way into endless mode; going back to normal is always allowed.
    if (SongStars() != kStarsForEndless) {
      SetTipKey(kLockedKey);
      ShowTips();
      return;
    }
    logic.SetGameMode(GameMode::endless);
  } else {
    logic.SetGameMode(GameMode::normal);
  }
  if (eng::CanvasGroup* bubble = Bubble()) bubble->SetAlpha(0);
  // Saved after the switch, so the record holds the new mode.
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::SongListMode, static_cast<int>(logic.GetGameMode()), SongId());
  Refresh();
}
