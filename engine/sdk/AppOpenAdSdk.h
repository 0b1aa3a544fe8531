#pragma once
// The app-open ad SDK: loads one full-screen ad per request and reports the application going to
// the background and coming back. The platform's focus and pause reports are folded into one state
// change each way (losing focus and then being minimised is one trip to the background).
// Callbacks arrive on the main thread. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/kernel/Screen.h"
#include "engine/kernel/Signal.h"
#include "engine/sdk/AdMediationSdk.h"

namespace eng {

enum class AppState { Foreground, Background };

struct AdValue {
  std::string currencyCode;
  int64_t valueMicros = 0;
};

// One loaded app-open ad. Listeners may be removed and added again before each show.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void Show() = 0;

  Signal<> closed;
  Signal<AdError> failedToPresent;
  Signal<> opened;
  Signal<> impression;
  Signal<AdValue> paid;
};

class AppOpenAdSdk {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

  virtual ~AppOpenAdSdk() = default;
  // Exactly one of ad and error is set in the answer.
  virtual void Load(const std::string& unit, ScreenOrientation orientation, LoadCallback done) = 0;

  Signal<AppState> appStateChanged;
  AppState appState() const { return state_; }
  // What the platform reports (window focus, minimise and restore).
  void ReportFocus(bool focused) { Change(focused ? AppState::Foreground : AppState::Background); }
  void ReportPause(bool paused) { Change(paused ? AppState::Background : AppState::Foreground); }

  static AppOpenAdSdk& Current();
  // Null installs a fresh desktop SDK.
  static void Use(std::unique_ptr<AppOpenAdSdk> sdk);

 private:
  void Change(AppState state) {
    if (state == state_) return;
    state_ = state;
    appStateChanged.Invoke(state);
  }
  AppState state_ = AppState::Foreground;
};

}  // namespace eng
