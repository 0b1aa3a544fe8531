#include "services/FirebaseSDK.h"

#include <exception>

#include "Debuger/GameLog.h"
#include "engine/sdk/AppAnalyticsService.h"

void FirebaseSDK::Awake() {
  Instance = this;
}

void FirebaseSDK::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FirebaseSDK::Start() {
  GameLog::Debug("(GameLog)=> {0} ", "app-analytics dependency check");
  // The answer may come on a worker thread: it only sets flags, read by Update.
  eng::AppAnalyticsService::Current().CheckAndFixDependencies([this](eng::DependencyStatus status) {
    if (status == eng::DependencyStatus::Available) {
      canCallInit = true;
      return;
    }
    GameLog::Error("Could not resolve all app-analytics dependencies: " + std::string(eng::ToString(status)));
    firebaseStatus = FirebaseStatus::FAILED;
  });
}

void FirebaseSDK::Update() {
  if (!canCallInit || isCalled) return;
  isCalled = true;
  InitializeFirebase();
}

void FirebaseSDK::InitializeFirebase() {
  try {
    const std::string id = eng::AppAnalyticsService::Current().AppInstanceId();
    if (InitInstanceIdForSdk) {
      InitInstanceIdForSdk(id);
    } else {
      GameLog::Debug("app-instance id " + id + " (no ad SDK to link)");
    }
    firebaseStatus = FirebaseStatus::READY;
  } catch (const std::exception& error) {
    GameLog::Error(std::string("错误") + error.what());
    firebaseStatus = FirebaseStatus::FAILED;
  }
}
