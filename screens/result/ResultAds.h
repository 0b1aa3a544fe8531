#pragma once
// The ads the result screens ask for. Unset hooks go to the ad front when one runs (the game wires
// nothing here); tests set them to script what the network answers.
#include <functional>

class IAdRewarded;

struct ResultAds {
  // The result interstitial; true when it is on screen.
  static inline std::function<bool()> showInterstitial;
  // The rewarded video that unlocks a song (waiting allowed); src is told when it was watched.
  static inline std::function<void(IAdRewarded* src)> showUnlockVideo;

  static bool ShowInterstitial();
  static void ShowUnlockVideo(IAdRewarded* src);
  static void ShowBanner();
  static void HideBanner();
  // Result interstitials allowed a day.
  static int DailyCap();
};
