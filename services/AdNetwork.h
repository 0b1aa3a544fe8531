#pragma once
// An ad network as the ad front drives it. The only network of the game is AdMax.
#include <string>

#include "engine/kernel/Component.h"

enum class BANNER_STATUS : int { LOADING = 0, LOADED = 1, SHOWED = 2, HIDE = 3, FAILED = 4 };

class AdNetwork : public eng::Component {
 public:
  // No network writes it, so it reads LOADING.
  BANNER_STATUS bannerStatus = BANNER_STATUS::LOADING;
  // Set once the network's SDK reports that it is initialised.
  bool initialized = false;
  bool Inited() const { return initialized; }

  virtual void Init() = 0;
  virtual void cacheAdVideo() = 0;
  virtual void showAdVideo() = 0;
  virtual void showAdVideo(const std::string& adUnit) = 0;
  virtual bool isAdVideoAvailable() = 0;
  virtual bool isInterstitialVideoAvailable() = 0;
  virtual void cacheInterstitialVideo() = 0;
  virtual void showInterstitialVideo() = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void showDebugView() = 0;
};
