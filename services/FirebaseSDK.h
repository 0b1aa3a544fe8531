#pragma once
// Brings up the app-analytics / remote-configuration service: the dependency check at start, then
// on the main thread the ad SDK's user id, the remote-configuration fetch and READY. The analytics
// and revenue code log to that service only while it is READY.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/sdk/AppAnalyticsService.h"

enum class FirebaseStatus : int { INIT = 0, READY = 1, FAILED = 2 };

class FirebaseSDK : public eng::Component {
  ENG_COMPONENT(FirebaseSDK)

 public:
  static inline FirebaseSDK* Instance = nullptr;
  static bool IsReady() { return Instance && Instance->firebaseStatus.load() == FirebaseStatus::READY; }

  std::atomic<FirebaseStatus> firebaseStatus{FirebaseStatus::INIT};
  std::atomic<bool> canCallInit{false};
  bool isCalled = false;

  // Links the ad SDK to the service's app-instance id; the ads code installs it. Without it the
  // id is only logged.
  static inline std::function<void(const std::string&)> InitInstanceIdForSdk;

  virtual void InitializeFirebase();

 protected:
  // The dependency answer as the worker thread leaves it; shared, so an answer arriving after
  // this component is gone touches nothing of it.
  struct DependencyAnswer {
    std::atomic<bool> answered{false};
    std::atomic<eng::DependencyStatus> status{eng::DependencyStatus::UnavailableOther};
  };
  void TakeDependencyAnswer();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<DependencyAnswer> answer_ = std::make_shared<DependencyAnswer>();
  bool answerTaken_ = false;
};
