/*
 * Shows the buttons that fit the previewed skin and carries out unlocking, buying and equipping
 * it. skinData holds a copy of the previewed row, and the click handlers act on that copy. A
 * preview change in RoleSkinMgr reaches OnSkinChange, which reloads the row and the buttons
 * through RrefreshSkinData. Each enabling starts over from the equipped skin, refills the list and
 * has the cells redrawn one frame later.
 */
#include "screens/shop/ShopPage.h"

#include <string>

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "gameplay/RoleSkinMgr.h"
#include "gameplay/SkinRecords.h"
#include "services/AdAnalticData.h"
#include "services/AdType.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "services/AnalyticsCatalogue.h"
#include "services/SdkMgr.h"
#include "ui/window/SetShown.h"

namespace {
void PlayClick() {
  if (GameSeams::playSoundFx) GameSeams::playSoundFx(ShopPage::kClickSound);
}
// Copies the table row, so the page keeps no pointer into the table; an unknown id gives an empty
// optional.
std::optional<SkinData> RowOf(int skinId) {
  const SkinData* row = SkinDataManager::Instance()->GetItem(skinId);
  return row ? std::optional<SkinData>(*row) : std::nullopt;
}
}  // namespace

void ShopPage::OnEnable() {
  if (adBtn) listeners_.ad = adBtn->onClick.AddListener([this] { OnAdBtnClick(); });
  if (coinBtn) listeners_.coin = coinBtn->onClick.AddListener([this] { OnCoinBtnClick(); });
  if (useBtn) listeners_.use = useBtn->onClick.AddListener([this] { OnUseBtnClick(); });
  listeners_.preview = RoleSkinMgr::Instance()->OnPreviewSkinChange.AddListener([this](int id) { OnSkinChange(id); });
  RefreshUI();
}

void ShopPage::OnDisable() {
  if (adBtn) adBtn->onClick.RemoveListener(listeners_.ad);
  if (coinBtn) coinBtn->onClick.RemoveListener(listeners_.coin);
  if (useBtn) useBtn->onClick.RemoveListener(listeners_.use);
  if (RoleSkinMgr* skins = RoleSkinMgr::Existing()) skins->OnPreviewSkinChange.RemoveListener(listeners_.preview);
  listeners_ = {};
  // Drops a pending RaiseRefreshNextFrame, so the redraw signal is not raised for a page that has
  // been switched off.
  StopAllRoutines();
}

void ShopPage::RefreshUI() {
  const int equipped = SkinRecords::EquippedSkinId();
  skinData = RowOf(equipped);
  if (!skinData) return;
  // The preview must be set before InitData, which reads it to choose the entry to centre.
  RoleSkinMgr::Instance()->SetPreviewSkinId(equipped);
  RrefreshSkinData();
  if (shopWndList) {
    const auto rows = SkinDataManager::Instance()->GetAllItem();
    shopWndList->InitData(rows ? *rows : std::vector<SkinData>{});
  }
  StopAllRoutines();
  StartRoutine(RaiseRefreshNextFrame());
}

// Every cell takes its final scale once the carousel has settled on its first frame.
eng::Routine ShopPage::RaiseRefreshNextFrame() {
  co_await eng::NextFrame{};
  ShopWndList::RefreshOnInit.Invoke();
}

void ShopPage::RrefreshSkinData() {
  // An id without a row leaves skinData and the buttons as they were.
  std::optional<SkinData> row = RowOf(RoleSkinMgr::Instance()->PreviewSkinId());
  if (!row) return;
  skinData = std::move(row);
  // A locked, unequipped coin skin priced at 500 shows only the coin button, labelled 500; once
  // unlocked and equipped it shows only the in-use mark. A free skin needs no unlock record to get
  // the use button.
  const bool unlocked = SkinRecords::IsUnlockedRecord(skinData->SkinId);
  const bool equipped = SkinRecords::EquippedSkinId() == skinData->SkinId;
  SetShown(adBtn, !unlocked && skinData->ConsumptionType == SkinRecords::kByVideo);
  const bool byCoins = !unlocked && skinData->ConsumptionType == SkinRecords::kByCoins;
  SetShown(coinBtn, byCoins);
  SetShown(inuseBtn.Get(), equipped);
  SetShown(useBtn, (unlocked || skinData->ConsumptionType == SkinRecords::kFree) && !equipped);
  if (byCoins && coinUnlockNum) coinUnlockNum->SetText(std::to_string(skinData->ConsumptionNumber));
}

void ShopPage::OnSkinChange(int) { RrefreshSkinData(); }

void ShopPage::OnAdBtnClick() {
  if (!skinData) return;
  SdkMgr* sdk = SdkMgr::Instance();
  sdk->SendShuShuEvent(Event_DataType::button_click, kPage, 0, kVideoButtonId);
  // Filled before the ad is shown: the request event below and the success event in OnAdRewarded
  // both read this shared record.
  AnalyticDataHelper::adData =
      AdAnalticData(kPage, kSkinSituation, kRewardedKind, skinData->SkinId, kAdPosition, kAdPositionType);
  sdk->SendShuShuEvent(Event_DataType::ads_request, AnalyticDataHelper::adData.GetPostData());
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAds(AdType::UnlockSkin, this, true);
  PlayClick();
}

void ShopPage::OnAdRewarded(bool rewarded) {
  if (!rewarded || !skinData) return;
  // The id is copied first because a preview change leads to OnSkinChange, which replaces
  // skinData.
  const int id = skinData->SkinId;
  SkinRecords::Unlock(id);
  SkinRecords::Equip(id);
  RecordDataMgr::Instance()->ClearDIYTex();
  RoleSkinMgr::Instance()->SetPreviewSkinId(id);
  RrefreshSkinData();
  SdkMgr::Instance()->SendShuShuEvent(Event_DataType::advunlock_sucess, AnalyticDataHelper::adData.GetPostDataWithItem());
}

void ShopPage::OnCoinBtnClick() {
  if (!skinData) return;
  RecordDataMgr* records = RecordDataMgr::Instance();
  const int id = skinData->SkinId;
  // A balance equal to the price is enough: 500 coins for a price of 500 leave 0. With too few,
  // neither coins nor records change here.
  if (records->Game_Coin() < skinData->ConsumptionNumber) {
    if (GameSeams::openNoEnoughCoinWndForSkin) GameSeams::openNoEnoughCoinWndForSkin(*skinData);
  } else {
    SdkMgr* sdk = SdkMgr::Instance();
    sdk->SendShuShuEvent(Event_DataType::button_click, kPage, 0, kCoinButtonId);
    records->SetGame_Coin(records->Game_Coin() - skinData->ConsumptionNumber);
    RoleSkinMgr::Instance()->SetPreviewSkinId(id);
    SkinRecords::Equip(id);
    SkinRecords::Unlock(id);
    sdk->SendShuShuEvent(Event_DataType::coinunlock_success, kPage, 0, "", id);
    // Needed after both records are written: a refresh raised by SetPreviewSkinId above would
    // still read the skin as locked.
    RrefreshSkinData();
    records->ClearDIYTex();
  }
  PlayClick();
}

void ShopPage::OnUseBtnClick() {
  if (!skinData) return;
  const int id = skinData->SkinId;
  // Equipping comes before the preview is set, so a refresh raised by that change already reads
  // the new equipped skin.
  SkinRecords::Equip(id);
  RoleSkinMgr::Instance()->SetPreviewSkinId(id);
  RecordDataMgr::Instance()->ClearDIYTex();
  PlayClick();
}
