/*
 * Runs a button that starts play or, in the pre-game shop, unlocks or equips the previewed skin.
 * Pointer events become states through SetState, whose signal comes back to OnStateChangedResult
 * to play the tween and pick the action. Outside the shop the shrink tween ends in StartPlay. In
 * the shop OnShopRelease either requests a rewarded ad, answered in OnAdRewarded, or equips if
 * needed and goes back to the play window. Listeners held from enable to disable keep tint, skin
 * state and label current.
 */
#include "gameplay/StartItem.h"

#include "core/RecordDataMgr.h"
#include "core/tables/BlockData.h"
#include "core/tables/ChangeData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongData.h"
#include "engine/kernel/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/FieldSprites.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RoleSkinMgr.h"
#include "gameplay/RunHooks.h"
#include "gameplay/SkinRecords.h"
#include "services/AdAnalticData.h"
#include "services/AdType.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "services/AnalyticsCatalogue.h"
#include "services/SdkMgr.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/localisation/LocalizationText.h"
#include "ui/window/SetShown.h"

namespace {
constexpr int kLabelSize = 64;
constexpr float kOpaque = 1;
eng::RectTransform* RectOf(const eng::Component& c) { return c.gameObject()->GetComponent<eng::RectTransform>(); }
bool InShop() { return GameLogic::Instance()->Stage() == GameStage::PlayGameShop; }
// The button's optional parts; a template without one simply has less to show.
constexpr const char* kLabel = "Label";
constexpr const char* kAdFlag = "AdFlag";
constexpr const char* kGuide = "Guide";
constexpr const char* kGuideEffect = "GuideEffect";
}  // namespace

void StartItem::SetState(int value) {
  // Both fields are written before the signal because OnStateChangedResult compares them. Equal
  // values are announced too: after two releases in a row stateBefore_ is kReleased, so the second
  // one does nothing.
  stateBefore_ = state;
  state = value;
  OnStateChanged.Invoke(value);
}

void StartItem::OnEnable() {
  SetState(kIdle);
  // An id of 0 stands for "not subscribed", so each of these checks keeps a repeated enable from
  // adding a second listener. OnDisable sets the ids back to 0 for the next enable.
  if (ownListener_ == 0) ownListener_ = OnStateChanged.AddListener([this](int v) { OnStateChangedResult(v); });
  if (stageListener_ == 0) {
    logic_ = eng::Ref<GameLogic>(GameLogic::Instance());
    stageListener_ = logic_->OnStageChange.AddListener([this](GameStage s) { OnStageChanged(s); });
  }
  if (themeListener_ == 0)
    themeListener_ = GameDataMgr::Instance()->OnChangeDataChanged.AddListener([this](int id) { OnChangeDataChange(id); });
  // A skin without a theme row changes no theme: the preview itself is followed too.
  if (previewListener_ == 0)
    previewListener_ = RoleSkinMgr::Instance()->OnPreviewSkinChange.AddListener([this](int) { CheckSkinState(); });
  TintFromTheme(GameDataMgr::Instance()->GetChangeData().get());
  RefreshSKinText();
}

void StartItem::OnDisable() {
  // Going idle cancels a held press: a release that arrives later finds kIdle before it and
  // triggers nothing.
  SetState(kIdle);
  OnStateChanged.RemoveListener(ownListener_);
  ownListener_ = 0;
  // Removal goes through the reference taken in OnEnable, so it reaches the object that was
  // subscribed to, and is skipped when that reference is empty.
  if (logic_ && stageListener_ != 0) logic_->OnStageChange.RemoveListener(stageListener_);
  logic_ = {};
  stageListener_ = 0;
  if (GameDataMgr* data = GameDataMgr::Instance()) data->OnChangeDataChanged.RemoveListener(themeListener_);
  themeListener_ = 0;
  if (RoleSkinMgr* skins = RoleSkinMgr::Existing()) skins->OnPreviewSkinChange.RemoveListener(previewListener_);
  previewListener_ = 0;
}

void StartItem::OnPointerDown(eng::PointerEventData&) { SetState(kPressed); }
void StartItem::OnPointerUp(eng::PointerEventData&) { SetState(kReleased); }
void StartItem::OnPointerExit(eng::PointerEventData&) {
  // Sliding off the button while it is pressed counts as the release and runs its action. The
  // pointer-up that may follow is then ignored.
  if (state == kPressed) SetState(kReleased);
}

void StartItem::OnStageChanged(GameStage stage) {
  if (stage == GameStage::WaitPlaying) {
    ShowStartLabel();
    return;
  }
  RefreshSKinText();
}

// The previewed skin changes the run's theme; in the shop the button and its label follow it.
void StartItem::OnChangeDataChange(int changeId) {
  if (!InShop()) return;
  TintFromTheme(ChangeDataManager::Instance()->GetItem(changeId));
  CheckSkinState();
}

// The button looks like a tapped tile of the theme.
void StartItem::TintFromTheme(const ChangeData* theme) {
  eng::Image* image = gameObject()->GetComponent<eng::Image>();
  if (!image) return;
  // Without a theme the image is still redrawn, with a null block row.
  FieldSprites::ShowTapped(*image, theme ? BlockDataManager::Instance()->GetItem(theme->BlockId) : nullptr, kOpaque);
}

void StartItem::CheckSkinState() {
  const SkinData* skin = SkinDataManager::Instance()->GetItem(RoleSkinMgr::Instance()->PreviewSkinId());
  // An id without a table row leaves skinState as it was. Ownership is tested before the equipped
  // id, so an equipped skin that is not owned still reads as locked.
  if (skin) {
    if (!SkinRecords::IsOwned(*skin))
      skinState = kSkinLocked;
    else if (SkinRecords::EquippedSkinId() == skin->SkinId)
      skinState = kSkinEquipped;
    else
      skinState = kSkinOwned;
  }
  RefreshSKinText();
}

void StartItem::SetLabel(const char* key, int size, float y) {
  // Through the localisation label, which puts right-to-left text in reading order.
  eng::GameObject* label = gameObject()->Find(kLabel);
  LocalizationText* localised = label ? label->GetComponent<LocalizationText>() : nullptr;
  eng::Text* text = label ? label->GetComponent<eng::Text>() : nullptr;
  if (localised) {
    localised->SetKey(key);
  } else if (text) {
    text->SetText(LanguageManager::GetString(key));
    LanguageManager::ValidateText(*text);
  }
  // The size applies in both cases above, since the localisation label is given only the key.
  if (text) text->SetFontSize(size);
  // Only the height changes; x keeps its current value.
  if (eng::RectTransform* box = label ? label->GetComponent<eng::RectTransform>() : nullptr)
    box->SetAnchoredPosition({box->anchoredPosition().x, y});
}

void StartItem::ShowStartLabel() {
  SetLabel("start", kLabelSize, 0);
  SetShown(gameObject()->Find(kAdFlag), false);
  SetShown(gameObject()->Find(kGuideEffect), true);
  // The guide shows only while fewer than kGuideGames games are counted; reaching that number
  // hides it.
  SetShown(gameObject()->Find(kGuide), RecordDataMgr::Instance()->GamePlayStatisticsCount() < kGuideGames);
}

void StartItem::RefreshSKinText() {
  // Outside the shop skinState has no say: the button shows the start label even when the
  // previewed skin is locked.
  if (!InShop()) {
    ShowStartLabel();
    return;
  }
  switch (skinState) {
    case kSkinLocked:
      SetLabel("unlock", kUnlockLabelSize, kUnlockLabelY);
      SetShown(gameObject()->Find(kAdFlag), true);
      break;
    case kSkinOwned:
      SetLabel("use", kLabelSize, 0);
      SetShown(gameObject()->Find(kAdFlag), false);
      break;
    case kSkinEquipped:
      SetLabel("start", kLabelSize, 0);
      SetShown(gameObject()->Find(kAdFlag), false);
      break;
    default:
      break;
  }
  // Guide and effect belong to the start label outside the shop, so they are hidden for every skin
  // state. An unlisted state keeps its label and ad flag but loses these two as well.
  SetShown(gameObject()->Find(kGuideEffect), false);
  SetShown(gameObject()->Find(kGuide), false);
}

void StartItem::OnStateChangedResult(int value) {
  eng::RectTransform* rect = RectOf(*this);
  if (!rect) return;
  const bool inShop = GameLogic::Instance()->Stage() == GameStage::PlayGameShop;
  if (value == kPressed) {
    // A new press can come while the last release is still growing the button back; that tween is
    // stopped so that two do not drive the same scale.
    if (inShop) eng::Tweens::Kill(rect);
    if (rect->localScale() != eng::Vector3(kPressedScale, kPressedScale, kPressedScale))
      eng::Tweens::Scale(rect, kPressedScale, kPressSeconds).SetEase(eng::Ease::Linear);
    return;
  }
  // Only the release that ends a press: a second pointer-up after the pointer left is not a tap.
  if (value != kReleased || stateBefore_ != kPressed) return;
  // The press tween may still be running after a quick tap, and would work against the scale
  // started below.
  eng::Tweens::Kill(rect);
  if (inShop) {
    eng::Tweens::Scale(rect, 1.0f, kPressSeconds).SetEase(eng::Ease::Linear);
    OnShopRelease();
    return;
  }
  // The fade runs beside the shrink for the same time and is optional; only the shrink carries the
  // completion that starts play.
  if (eng::CanvasGroup* group = gameObject()->GetComponent<eng::CanvasGroup>())
    eng::Tweens::Fade(group, 0.0f, kVanishSeconds).SetEase(eng::Ease::Linear);
  // The callback runs kVanishSeconds later, when the button may be gone. It therefore holds a
  // reference and looks the component up again, and without a button StartPlay is not called.
  eng::Ref<eng::GameObject> self(gameObject());
  eng::Tweens::Scale(rect, 0.0f, kVanishSeconds).SetEase(eng::Ease::Linear).OnComplete([self] {
    if (eng::GameObject* o = self.Get()) {
      o->SetActive(false);
      if (StartItem* item = o->GetComponent<StartItem>()) item->StartPlay();
    }
  });
}

void StartItem::OnShopRelease() {
  if (skinState == kSkinLocked) {
    // The ad data is shared static state, filled before the request: the event below reads it at
    // once, and OnAdRewarded reads it again for the unlock event.
    AnalyticDataHelper::adData = AdAnalticData(kAdPage, kSkinSituation, kRewardedKind,
                                               RoleSkinMgr::Instance()->PreviewSkinId(), kAdPosition, kAdPositionType);
    SdkMgr::Instance()->SendShuShuEvent(Event_DataType::ads_request, AnalyticDataHelper::adData.GetPostData());
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAds(AdType::UnlockSkin, this, true);
    // The shop stays open here; going back waits for the reward.
    return;
  }
  // A skin already equipped skips this and just leaves the shop.
  if (skinState == kSkinOwned) EquipPreviewed();
  if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->BackToPlayWnd();
}

void StartItem::EquipPreviewed() {
  const int id = RoleSkinMgr::Instance()->PreviewSkinId();
  SkinRecords::Equip(id);
  // The row is copied, so skinData owns its data instead of pointing into the table.
  if (const SkinData* row = SkinDataManager::Instance()->GetItem(id))
    GameDataMgr::Instance()->skinData = std::make_shared<const SkinData>(*row);
  skinState = kSkinEquipped;
  RefreshSKinText();
}

void StartItem::OnAdRewarded(bool rewarded) {
  // An ad without a reward changes nothing: the skin stays locked and the next tap can request
  // another.
  if (!rewarded) return;
  // Unlocking comes first so that the skin is never equipped while its record still says locked.
  SkinRecords::Unlock(RoleSkinMgr::Instance()->PreviewSkinId());
  EquipPreviewed();
  if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->BackToPlayWnd();
  SdkMgr::Instance()->SendShuShuEvent(Event_DataType::advunlock_sucess, AnalyticDataHelper::adData.GetPostDataWithItem());
}

void StartItem::StartPlay() {
  // The signal goes out before the level and song are read, so what its listeners change there is
  // taken into account.
  GameLogic::Instance()->OnGameStart.Invoke();
  const LevelManager* level = LevelManager::Instance();
  const auto& song = GameDataMgr::Instance()->playSongData;
  // Imported songs have no lead-in: their music starts with play.
  if (level && level->isDIY && song) AudioMgr::Instance()->PlayMainMusic(*song, false, 0, 0);
}
