/*
 * Carries the dependency answer from its callback to the main loop and initialises once from
 * there. The callback just fills a shared record; Start and Update pick it up, and Update then
 * runs InitializeFirebase. Both failure paths set FAILED and call RemoteData::EndLoad.
 */
#include "services/FirebaseSDK.h"

#include <exception>
#include <stdexcept>

#include "Debuger/GameLog.h"
#include "engine/sdk/AppAnalyticsService.h"
#include "services/RemoteData.h"

void FirebaseSDK::Awake() {
  Instance = this;
}

void FirebaseSDK::OnDestroy() {
  // A newer component may have taken the pointer; it must not be cleared then.
  if (Instance == this) Instance = nullptr;
}

void FirebaseSDK::Start() {
  GameLog::Debug("(GameLog)=> {0} ", "app-analytics dependency check");
  eng::AppAnalyticsService::Current().CheckAndFixDependencies(
      [answer = answer_](eng::DependencyStatus status) {
        // The status is stored before answered, so a reader that sees answered also sees the right
        // status.
        answer->status = status;
        answer->answered = true;
      });
  TakeDependencyAnswer();
}

void FirebaseSDK::TakeDependencyAnswer() {
  if (answerTaken_ || !answer_->answered) return;
  answerTaken_ = true;
  const eng::DependencyStatus status = answer_->status;
  if (status == eng::DependencyStatus::Available) {
    canCallInit = true;
    return;
  }
  GameLog::Error("Could not resolve all app-analytics dependencies: " + std::string(eng::ToString(status)));
  firebaseStatus = FirebaseStatus::FAILED;
  RemoteData::EndLoad();
}

void FirebaseSDK::Update() {
  TakeDependencyAnswer();
  if (!canCallInit || isCalled) return;
  // Set before the call, so a failed initialisation is not repeated each frame.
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
    if (!RemoteData::Instance) throw std::runtime_error("no RemoteData in the scene");
    RemoteData::Instance->LoadRemoteConfig();
    firebaseStatus = FirebaseStatus::READY;
  } catch (const std::exception& error) {
    GameLog::Error(std::string("错误") + error.what());
    firebaseStatus = FirebaseStatus::FAILED;
    RemoteData::EndLoad();
  }
}
