/*
 * Routes ad requests to the first receiver present: a hook set here, then a GameSeams hook, then
 * AdsManager, though not every request has all three. With no receiver the interstitial reports
 * false, videos and banners do nothing, and the daily cap is the manager's default.
 */
#include "screens/result/ResultAds.h"

#include "core/GameSeams.h"
#include "services/AdType.h"
#include "services/AdsManager.h"

bool ResultAds::ShowInterstitial() {
  if (showInterstitial) return showInterstitial();
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->ShowInterstitialVideo(AdType::ReusltAd);
}

void ResultAds::ShowUnlockVideo(IAdRewarded* src) {
  if (showUnlockVideo) {
    showUnlockVideo(src);
    return;
  }
  if (GameSeams::showUnlockSongAd) {
    GameSeams::showUnlockSongAd(src);
    return;
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAds(AdType::UnlockSong, src, true);
}

void ResultAds::ShowBanner() {
  if (GameSeams::showBanner) GameSeams::showBanner();
}

void ResultAds::HideBanner() {
  if (GameSeams::hideBanner) GameSeams::hideBanner();
}

int ResultAds::DailyCap() {
  const AdsManager* ads = AdsManager::Instance();
  return ads ? ads->adiCount : AdsManager::kDefaultAdiCount;
}
