/*
 * Draws one row of the imported-song list in one of three forms: a song, the empty favourites
 * notice, or the import entry. Init picks the form from the data and the favourite flag, and the
 * buttons then lead to DIYMgr, which does the importing and scanning. The video button reaches the
 * same scan through a reward, after recording a flag.
 */
#include "screens/DIYItemCell.h"

#include "core/GameSeams.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "engine/kernel/GameObject.h"
#include "ui/window/SetShown.h"
#include "services/AdAnalticData.h"
#include "services/AdsManager.h"
#include "services/AnalyticDataHelper.h"
#include "services/SdkMgr.h"
#include "services/DIYMgr.h"
#include "ui/localisation/LanguageManager.h"

namespace {
void SetText(const eng::Ref<eng::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}
}  // namespace

void DIYItemCell::Init(std::optional<DIYData> data, int /*index*/, bool isFavourite) {
  diyData = std::move(data);
  // Rows are reused, so the root is shown again in case the row last held the favourites notice,
  // which hides it.
  SetShown(root, true);
  SetShown(favouriteFlag, false);
  if (diyData) {
    SetText(songName, diyData->songName);
    SetText(authorName, diyData->authorName);
    SetShown(playBtn, true);
    SetShown(adBtn, false);
    SetShown(adFreeBtn, false);
    const int stars = RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::SongStarList,
                                                                   DIYMgr::GetDIYSongId(diyData->songName), 0);
    // With 2 stars recorded, indices 0 and 1 are shown and the rest hidden; no record gives 0
    // stars.
    for (size_t i = 0; i < starList.size(); ++i) SetShown(starList[i], static_cast<int>(i) < stars);
    SetShown(starBgRoot, true);
    SetShown(star1BgRoot, true);
    return;
  }
  SetShown(starBgRoot, false);
  SetShown(star1BgRoot, false);
  // A row without data is the notice in the favourites list and the import entry elsewhere.
  if (isFavourite) {
    SetShown(root, false);
    SetShown(favouriteFlag, true);
    return;
  }
  SetText(songName, LanguageManager::GetValidatedString(kImportTitleKey));
  SetText(authorName, LanguageManager::GetValidatedString(kImportTextKey));
  SetShown(playBtn, false);
  SetShown(adBtn, false);
  SetShown(adFreeBtn, true);
  for (const auto& star : starList) SetShown(star, false);
}

void DIYItemCell::OnEnable() {
  if (playBtn) playBtn->onClick.AddListener([this] { OnPlayBtnClick(); });
  if (bgBtn) bgBtn->onClick.AddListener([this] { OnPlayBtnClick(); });
  if (adFreeBtn) adFreeBtn->onClick.AddListener([this] { OnImportBtnClick(); });
  if (adBtn) adBtn->onClick.AddListener([this] { OnAdBtnClick(); });
}

void DIYItemCell::OnDisable() {
  // Listeners are added anew on every enable; without this removal a second enable would make one
  // click act twice. It clears listeners added by others on these buttons too.
  for (const auto* button : {&playBtn, &adBtn, &adFreeBtn, &bgBtn})
    if (*button) (*button)->onClick.RemoveAllListeners();
}

void DIYItemCell::OnPlayBtnClick() {
  DIYMgr& mgr = *DIYMgr::Instance();
  // Clicks are ignored while an import is running and on rows without a song, since the background
  // button stays wired on those.
  if (mgr.isLoading || !diyData) return;
  // On the persistent handler: a recycled or hidden row must not cut the import short.
  mgr.StartImport(diyData->audioPath);
}

void DIYItemCell::OnImportBtnClick() { DIYMgr::Instance()->GetPerMissionScanning(); }

void DIYItemCell::OnAdBtnClick() {
  // adData must be set before the event, which posts its contents.
  AnalyticDataHelper::adData = AdAnalticData(kPage, kAdSituation, kRewardedKind, 0, kPage, kPage);
  SdkMgr::Instance()->SendShuShuEvent(Event_DataType::ads_request, AnalyticDataHelper::adData.GetPostData());
  if (GameSeams::sendPageEvent) GameSeams::sendPageEvent("button_click", kPage, 0, kAdButton);
  // The outcome comes back through OnAdRewarded; with no ads manager the click ends here.
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAds(AdType::AddCustomMusic, this, true);
}

void DIYItemCell::OnAdRewarded(bool rewarded) {
  // An unrewarded video leaves the flag unset and starts no scan.
  if (!rewarded) return;
  RecordDataMgr::Instance()->SetRecordDataInt(RecordKey::DIYAddMusicFlag, 1, 0);
  DIYMgr::Instance()->GetPerMissionScanning();
}
