#include "gameplay/StartItem.h"

#include "core/tables/SongData.h"
#include "engine/kernel/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayGameWnd.h"
#include "ui/localisation/LocalizationText.h"

namespace {
constexpr int kLabelSize = 64;
constexpr const char* kStartKey = "start";
eng::RectTransform* RectOf(const eng::Component& c) { return c.gameObject()->GetComponent<eng::RectTransform>(); }
}  // namespace

void StartItem::SetState(int value) {
  state = value;
  OnStateChanged.Invoke(value);
}

void StartItem::OnEnable() {
  if (ownListener_ == 0) ownListener_ = OnStateChanged.AddListener([this](int v) { OnStateChangedResult(v); });
  SetState(kIdle);
  if (stageListener_ == 0) {
    logic_ = eng::Ref<GameLogic>(GameLogic::Instance());
    stageListener_ = logic_->OnStageChange.AddListener([this](GameStage s) { OnStageChanged(s); });
  }
  RefreshSKinText();
}

void StartItem::OnDisable() {
  SetState(kIdle);
  OnStateChanged.RemoveListener(ownListener_);
  ownListener_ = 0;
  if (logic_ && stageListener_ != 0) logic_->OnStageChange.RemoveListener(stageListener_);
  logic_ = {};
  stageListener_ = 0;
}

void StartItem::OnPointerDown(eng::PointerEventData&) { SetState(kPressed); }
void StartItem::OnPointerUp(eng::PointerEventData&) { SetState(kReleased); }
void StartItem::OnPointerExit(eng::PointerEventData&) {
  if (state == kPressed) SetState(kReleased);
}

void StartItem::OnStageChanged(GameStage) { RefreshSKinText(); }

void StartItem::RefreshSKinText() {
  // Through the localisation label, which puts right-to-left text in reading order.
  eng::GameObject* label = gameObject()->Find("Label");
  if (LocalizationText* localised = label ? label->GetComponent<LocalizationText>() : nullptr)
    localised->SetKey(kStartKey);
  if (eng::Text* text = label ? label->GetComponent<eng::Text>() : nullptr) text->SetFontSize(kLabelSize);
}

void StartItem::OnStateChangedResult(int value) {
  eng::RectTransform* rect = RectOf(*this);
  if (!rect) return;
  const bool inShop = GameLogic::Instance()->Stage() == GameStage::PlayGameShop;
  if (value == kPressed) {
    if (inShop) eng::Tweens::Kill(rect);
    if (rect->localScale() != eng::Vector3(kPressedScale, kPressedScale, kPressedScale))
      eng::Tweens::Scale(rect, kPressedScale, kPressSeconds).SetEase(eng::Ease::Linear);
    return;
  }
  if (value != kReleased) return;
  eng::Tweens::Kill(rect);
  if (inShop) {
    eng::Tweens::Scale(rect, 1.0f, kPressSeconds).SetEase(eng::Ease::Linear);
    if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->BackToPlayWnd();
    return;
  }
  if (eng::CanvasGroup* group = gameObject()->GetComponent<eng::CanvasGroup>())
    eng::Tweens::Fade(group, 0.0f, kVanishSeconds).SetEase(eng::Ease::Linear);
  eng::Ref<eng::GameObject> self(gameObject());
  eng::Tweens::Scale(rect, 0.0f, kVanishSeconds).SetEase(eng::Ease::Linear).OnComplete([self] {
    if (eng::GameObject* o = self.Get()) {
      o->SetActive(false);
      if (StartItem* item = o->GetComponent<StartItem>()) item->StartPlay();
    }
  });
}

void StartItem::StartPlay() {
  GameLogic::Instance()->OnGameStart.Invoke();
  const LevelManager* level = LevelManager::Instance();
  const auto& song = GameDataMgr::Instance()->playSongData;
  // Imported songs have no lead-in: their music starts with play.
  if (level && level->isDIY && song) AudioMgr::Instance()->PlayMainMusic(*song, false, 0, 0);
}
