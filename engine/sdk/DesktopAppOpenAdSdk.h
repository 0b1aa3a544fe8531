#pragma once
// App-open ads on the desktop: a load succeeds after a short real-time delay (or fails with
// "No Fill" when ads are off); a shown ad is a placeholder card that goes away after a few seconds
// or on Escape.
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AppOpenAdSdk.h"
#include "engine/sdk/DesktopAdMediationSdk.h"
#include "engine/sdk/LifeToken.h"

namespace eng {

struct DesktopAppOpenOptions {
  bool enabled = true;
  float loadSeconds = 1.5f;
  float showSeconds = 4;
};

class DesktopAppOpenAdSdk : public AppOpenAdSdk {
 public:
  explicit DesktopAppOpenAdSdk(DesktopAppOpenOptions options = {});
  ~DesktopAppOpenAdSdk() override;
  DesktopAppOpenAdSdk(const DesktopAppOpenAdSdk&) = delete;
  DesktopAppOpenAdSdk& operator=(const DesktopAppOpenAdSdk&) = delete;

  void Load(const std::string& unit, ScreenOrientation orientation, LoadCallback done) override;

 private:
  struct PendingLoad {
    std::string unit;
    LoadCallback done;
    float remaining;
  };
  void Tick(float seconds);

  DesktopAppOpenOptions options_;
  LifeToken life_;
  int hook_ = 0;
  std::vector<PendingLoad> pending_;
};

}  // namespace eng
