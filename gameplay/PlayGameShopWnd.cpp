/*
 * Drives the pre-game shop through two alternating groups, the skin list and the background
 * choice. Enabling it fills the list, previews the equipped skin and enters the shop stage;
 * disabling it restores that preview and the waiting stage. The UseDiyTex record decides whether
 * the switch button opens the background group or goes straight to the picker, whose picture
 * reaches the field through OnDIYBgChanged.
 */
#include "gameplay/PlayGameShopWnd.h"

#include "Debuger/GameLog.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/device/Gallery.h"
#include "engine/device/HostActivity.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/GameObject.h"
#include "gameplay/GameLogic.h"
#include "gameplay/PlayGameWnd.h"
#include "gameplay/RoleSkinMgr.h"
#include "gameplay/RunHooks.h"
#include "gameplay/SkinRecords.h"
#include "services/OpenAdManager.h"
#include "ui/localisation/LanguageManager.h"
#include "ui/window/GlobalFunc.h"
#include "ui/window/SetShown.h"

namespace {
bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
bool UsesDiyTex() { return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UseDiyTex, 0, 0) != 0; }
}  // namespace

void PlayGameShopWnd::OnEnable() {
  auto listen = [](const eng::Ref<eng::Button>& b, auto handler) {
    if (b) b->onClick.AddListener(handler);
  };
  listen(switchBtn, [this] { OnSwitchBtnClick(); });
  listen(backBtn, [this] { OnBackBtnClick(); });
  listen(backToShopBtn, [this] { OnBackToShopBtnClick(); });
  listen(okBtn, [this] { OnOkBtnClick(); });
  listen(uploadBtn, [this] { OnUploadBtnClick(); });
  listen(chooseDefault, [this] { OnChooseDefaultBtnClick(); });
  ShowGroup(true);
  Refresh();
  GameLogic::Instance()->SetStage(GameStage::PlayGameShop);
}

void PlayGameShopWnd::OnDisable() {
  for (const auto* b : {&switchBtn, &backBtn, &backToShopBtn, &okBtn, &uploadBtn, &chooseDefault})
    if (*b) (*b)->onClick.RemoveAllListeners();
  // Still in the shop stage here: the field and the start button follow the preview back first.
  if (RoleSkinMgr* skins = RoleSkinMgr::Existing()) skins->SetPreviewSkinId(SkinRecords::EquippedSkinId());
  // The controller is searched for and may be gone; then there is no stage to restore.
  if (GameLogic* logic = eng::Engine::FindObjectOfType<GameLogic>()) logic->SetStage(GameStage::WaitPlaying);
}

void PlayGameShopWnd::Refresh() {
  if (list) {
    const auto rows = SkinDataManager::Instance()->GetAllItem();
    // A missing table empties the list instead of leaving earlier rows on show.
    list->InitData(rows ? *rows : std::vector<SkinData>{});
  }
  RoleSkinMgr::Instance()->SetPreviewSkinId(SkinRecords::EquippedSkinId());
}

void PlayGameShopWnd::ShowGroup(bool skins) {
  SetShown(group1, skins);
  SetShown(group2, !skins);
}

void PlayGameShopWnd::OnBackBtnClick() {
  if (PlayGameWnd::Exist()) {
    PlayGameWnd::Instance()->BackToPlayWnd();
    return;
  }
  GameLog::Error(kNoPrepareRoot);
  // Without the play window nothing here can bring back the prepare view, so the shop just hides
  // itself.
  gameObject()->SetActive(false);
}

void PlayGameShopWnd::OnSwitchBtnClick() {
  if (UsesDiyTex()) {
    ShowGroup(false);
    RefreshOtherGroupS();
  } else {
    GetDiyTex();
  }
  RunHooks::Send("button_click", {{"page", kPage}, {"button_id", kSwitchButtonId}});
}

void PlayGameShopWnd::RefreshOtherGroupS() {
  const bool custom = UsesDiyTex();
  // isChoose marks the default background. Both marks are reset from the record whenever the group
  // opens, so a choice left unconfirmed last time is not carried over.
  SetShown(notChoose, custom);
  SetShown(isChoose, !custom);
}

void PlayGameShopWnd::OnChooseDefaultBtnClick() {
  // Only the marks flip; the record stays untouched until OK. RefreshOtherGroupS sets them
  // opposite, and flipping both keeps them so.
  SetShown(isChoose, !Shown(isChoose));
  SetShown(notChoose, !Shown(notChoose));
}

void PlayGameShopWnd::OnOkBtnClick() {
  // The visible mark is the sole state of the choice. With the default marked, the custom picture
  // is cleared and the equipped skin previewed again; otherwise OK changes nothing and returns to
  // the list.
  if (Shown(isChoose)) {
    RecordDataMgr::Instance()->ClearDIYTex();
    RoleSkinMgr::Instance()->SetPreviewSkinId(SkinRecords::EquippedSkinId());
  }
  ShowGroup(true);
}

void PlayGameShopWnd::OnBackToShopBtnClick() { ShowGroup(true); }

void PlayGameShopWnd::OnUploadBtnClick() { GetDiyTex(); }

void PlayGameShopWnd::GetDiyTex() {
  if (eng::HostActivity::Current().GetPermission() == eng::StoragePermission::Refused)
    RunHooks::Toast(LanguageManager::GetValidatedString(kPermissionKey), kToastSeconds);
  // The picker takes the player out of the game; coming back must not show an app-open ad.
  if (OpenAdManager* openAds = OpenAdManager::Instance()) openAds->pauseOnOther = true;
  if (!eng::Gallery::Current().PickImage("", kPickerType, [](const std::string& path) { OnPicked(path); })) {
    RunHooks::Toast(LanguageManager::GetValidatedString(kNoChooserKey), kToastSeconds);
    return;
  }
  // Follows the opening of the picker, not the choice of a picture. The answer goes to the static
  // OnPicked, which holds no pointer to this shop, hidden here.
  if (PlayGameWnd::Exist()) PlayGameWnd::Instance()->BackToPlayWnd();
}

void PlayGameShopWnd::OnPicked(const std::string& path) {
  if (path.empty()) return;
  std::shared_ptr<eng::Texture> picture = GlobalFunc::GetMediaCallback(path);
  // The run may have ended while the player was choosing: then no field waits for the picture.
  if (!picture) return;
  if (GameLogic* logic = eng::Engine::FindObjectOfType<GameLogic>()) logic->OnDIYBgChanged.Invoke(picture);
}
