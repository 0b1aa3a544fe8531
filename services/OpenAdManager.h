#pragma once
// App-open ads: one loaded ad at a time over three rotating units, shown when the player comes back
// to the game. Never during play or the gold stage, never before the first result screen, never
// with an ad four hours old or more, and not right after a trip to the background the game caused
// itself (a video, a file picker, a permission dialog): whoever causes one sets pauseOnOther first.
// A component of the start scene that survives scene loads.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/DateTime.h"
#include "engine/kernel/Signal.h"
#include "engine/sdk/AppOpenAdSdk.h"

class OpenAdManager : public eng::Component {
  ENG_COMPONENT(OpenAdManager)
 public:
  static constexpr int kUnitCount = 3;
  static constexpr int kImmediateRetries = 2;  // loadedCount values that still retry at once
  static constexpr double kRetryWaitSeconds = 10;
  static constexpr double kMaxAdAgeHours = 4;
  static constexpr int kIntervalAfterOwnTrip = 10;

  static OpenAdManager* Instance() { return instance; }

  // Seams to the run: true while its stage is GamePlaying or GoldDown (set by the run), and the
  // network check (the device's reachability unless a test sets it).
  static inline std::function<bool()> runStageBlocksOpenAd;
  static inline std::function<bool()> networkReachable;

  std::array<std::string, kUnitCount> UNIT_ADARRY;
  bool pauseOnOther = false;
  std::shared_ptr<eng::AppOpenAd> ad;
  bool isShowingAd = false;
  eng::DateTime loadTime;
  int adLoadIndex = 0;
  eng::DateTime lastDateTime;
  int intervalTime = 0;
  bool resumeCanShow = false;
  bool isLaunchGame = true;
  bool waitCheckNewAd = false;
  int loadedCount = 0;
  eng::DateTime checkNewAdTime = eng::DateTime::MaxValue();
  int step = 0;

  bool IsAdAvailable() const { return ad && CanShowOpenAd(); }
  static bool CanShowOpenAd();
  void LoadAd();
  void ShowAdIfAvailable();
  void OnAppStateChanged(eng::AppState state);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnLoaded(std::shared_ptr<eng::AppOpenAd> loaded, const std::optional<eng::AdError>& error);
  void AttachCallbacks();

  eng::ListenerId stateListener_ = 0;
  eng::AppOpenAdSdk* subscribedTo_ = nullptr;
  static inline OpenAdManager* instance = nullptr;
};
