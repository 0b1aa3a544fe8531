#pragma once
// The scripted app-open SDK of the tests: each load takes the next scripted result (success when the
// script is empty); a shown ad reports opened, impression and paid, and closes when the test says.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AppOpenAdSdk.h"
#include "engine/sdk/FakeAdMediationSdk.h"
#include "engine/sdk/LifeToken.h"

namespace eng {

class FakeAppOpenAd : public AppOpenAd {
 public:
  void Show() override;
  // The next Show fails to present with this message.
  void FailNextShow(std::string message) { failNext_ = std::move(message); }
  void Dismiss();
  int showCount() const { return shows_; }
  bool showing() const { return showing_; }

 private:
  LifeToken life_;
  int shows_ = 0;
  bool showing_ = false;
  std::string failNext_;
};

class FakeAppOpenAdSdk : public AppOpenAdSdk {
 public:
  void ScriptLoads(const std::vector<FakeLoad>& loads) {
    script_.insert(script_.end(), loads.begin(), loads.end());
  }
  void Load(const std::string& unit, ScreenOrientation orientation, LoadCallback done) override;

  const std::vector<std::string>& loadedUnits() const { return units_; }
  ScreenOrientation lastOrientation() const { return orientation_; }
  // The ad of the last successful load.
  FakeAppOpenAd* lastAd() const { return last_.get(); }
  // Loads asked for whose answer has not been delivered yet.
  int pendingLoads() const { return pending_; }

 private:
  LifeToken life_;
  std::deque<FakeLoad> script_;
  std::vector<std::string> units_;
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  std::shared_ptr<FakeAppOpenAd> last_;
  int pending_ = 0;
};

}  // namespace eng
