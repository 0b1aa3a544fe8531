/*
 * Decides whether the tracking prompt may be shown now, requests it and stores the day of the
 * request. ShowPopMessage is the way in: it checks the stored day and the platform status, then
 * requests and records. The answer arrives later in OnReceiveCallback, which only logs it.
 */
#include "services/ATTManager.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/WallClock.h"
#include "engine/sdk/TrackingAuthorization.h"
#include "engine/store/Prefs.h"
#include "services/OpenAdManager.h"

namespace {

// Real day codes are positive, so this value never equals today and a first request is allowed.
constexpr int kNoRequest = -1;
constexpr const char* kAuthorized = "3";

}  // namespace

void ATTManager::Awake() {
  eng::DontDestroyOnLoad(gameObject());
}

int ATTManager::TodayCode() {
  // The clock is read once, so year, month and day belong to the same moment even around midnight.
  const eng::DateTime now = eng::WallClock::Now();
  return DayCode(now.Year(), now.Month(), now.Day());
}

int ATTManager::RequestDay() {
  return eng::Prefs::Current().GetInt(kRequestDayKey, kNoRequest);
}

bool ATTManager::CheckRequestAtt() const {
  const int today = TodayCode();
  GameLog::Info("[AttManager] Get Record " + std::to_string(today));
  // Any other stored day allows a request, even a later one after the clock was set back.
  return RequestDay() != today;
}

void ATTManager::RecordRequestAtt() {
  const int today = TodayCode();
  GameLog::Info("[AttManager] Set Record " + std::to_string(today));
  eng::Prefs::Current().SetInt(kRequestDayKey, today);
}

void ATTManager::ShowPopMessage() {
  eng::TrackingAuthorization& prompt = eng::TrackingAuthorization::Current();
  if (!CheckRequestAtt() || HasCheckShow || !prompt.Needed()) return;
  if (prompt.Status() == eng::TrackingStatus::Authorized) return;
  // Set before the request, so the flag is already up when the prompt appears.
  if (OpenAdManager* openAds = OpenAdManager::Instance()) openAds->pauseOnOther = true;
  RequestAuthorizationTracking();
  // Recorded without waiting for the answer, so a refusal also counts as today's request.
  RecordRequestAtt();
}

void ATTManager::RequestAuthorizationTracking() {
  GameLog::Info(eng::Culture::Format("Tracking status at start: {0}", GetAuthorizationTrackingStatus()));
  eng::TrackingAuthorization::Current().Request(
      [self = eng::Ref<ATTManager>(this)](const std::string& status) {
        // The answer may come after the component is gone, so the reference is tested first.
        if (self) self->OnReceiveCallback(status);
      });
}

void ATTManager::OnReceiveCallback(const std::string& status) {
  GameLog::Info(eng::Culture::Format("Tracking status at start: {0}", status));
  GameLog::Info(eng::Culture::Format("Tracking status at start-2: {0}",
                                     status == kAuthorized ? "btn_allow_success" : "btn_allow_failed"));
}

int ATTManager::GetAuthorizationTrackingStatus() const {
  return static_cast<int>(eng::TrackingAuthorization::Current().Status());
}
