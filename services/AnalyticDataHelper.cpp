/*
 * Runs the analytics start-up as one ordered sequence: switch and clock first, then the tracking
 * service, its shared properties, the launch events and user times, and last the attribution
 * service. The later steps read the first-launch flag and channel from SdkMgr and RecordDataMgr,
 * so both must exist before Init(). The remaining helpers send single user properties and keep
 * doubles in the preferences as text.
 */
#include "services/AnalyticDataHelper.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "core/DeviceTypeChecker.h"
#include "core/RecordDataMgr.h"
#include "engine/device/DeviceModel.h"
#include "engine/device/HostActivity.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/WallClock.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/TrackingService.h"
#include "engine/store/Prefs.h"
#include "services/SdkMgr.h"
#include "services/TrackingSettings.h"

namespace {
constexpr std::string_view kFirstRegistTime = "first_regist_time";
constexpr std::string_view kFirstInstallTime = "first_install_time_3";
constexpr std::string_view kLastGameStartTime = "last_game_start_time";
constexpr std::string_view kInstallEvent = "af_install";
}  // namespace

std::string AnalyticDataHelper::NowText() {
  return eng::Culture::ToString(eng::WallClock::Now(), TimeFormat);
}

void AnalyticDataHelper::Init() {
  eng::TrackingService& tracking = eng::TrackingService::Current();
  OpenTrack = DefaultOpen;
  // The switch and the clock calibration are passed on even when tracking is off; everything after
  // the check below is skipped then, and IsGameStart stays as it was.
  tracking.EnableTracking(OpenTrack);
  tracking.CalibrateTime(TrackingSettings::NtpHost());
  if (!OpenTrack) return;
  TimeGameStart = eng::WallClock::Now();
  IsGameStart = true;
  tracking.Start(TrackingSettings::AppId());
  GameLog::Debug("DeviceId: " + tracking.DeviceId() + " DistinctId " + tracking.DistinctId());
  // The shared properties go in before the first event is tracked, so they are in place for it.
  InitGenerateProperty();
  FirstDeviceActiveTrack();
  SetFirstRegistTime();
  SetLastGameStartTime();
  SetInstallChannel();
  SetGameStart();
  tracking.EnableAutoTrack();
  SendAppsFlyer();
}

void AnalyticDataHelper::InitGenerateProperty() {
  const std::string version = eng::Application::version();
  eng::Properties super;
  super.Set("is_phone", std::string(ToString(DeviceTypeChecker::GetDeviceType())));
  super.Set("brand", eng::DeviceModel());
  super.Set("app_version", version);
  // The braces refuse a narrowing conversion, so a wider return type would fail to compile rather
  // than be cut short.
  super.Set("ram", std::int32_t{eng::HostActivity::Current().GetSystemMemorySize()});
  // Channel and version are joined by a space: channel "A" with version "1.2" gives "A 1.2".
  super.Set("ab_test", RecordDataMgr::Instance()->GameChannel() + " " + version);
  super.Set("is_firstStart", SdkMgr::Instance()->isFirst);
  eng::TrackingService::Current().SetSuperProperties(super);
}

void AnalyticDataHelper::FirstDeviceActiveTrack() {
  if (!SdkMgr::Instance()->isFirst) return;
  eng::TrackingService::Current().TrackFirst(ToString(Event_DataType::device_active));
}

void AnalyticDataHelper::SetFirstRegistTime() {
  std::string when = eng::Prefs::Current().GetString(FirstPlayTimeKey, "");
  // Without a stored time this is the current time and so differs at each launch; keeping the
  // first one rests on the set-once call. Both properties get the same text.
  if (when.empty()) when = NowText();
  eng::TrackingService::Current().UserSetOnce(
      eng::Properties{{std::string(kFirstRegistTime), when}, {std::string(kFirstInstallTime), when}});
}

void AnalyticDataHelper::SetLastGameStartTime() {
  eng::TrackingService::Current().UserSet(eng::Properties{{std::string(kLastGameStartTime), NowText()}});
}

void AnalyticDataHelper::SetGameStart() {
  SdkMgr::Instance()->SendShuShuEvent(Event_DataType::game_start,
                                      eng::Properties{{std::string(IsFirst), SdkMgr::Instance()->isFirst}});
}

void AnalyticDataHelper::SendAppsFlyer() {
  eng::TrackingService& tracking = eng::TrackingService::Current();
  eng::AttributionService& attribution = eng::AttributionService::Current();
  // The tracking ids are handed over before Start(), so the attribution service has them from its
  // first moment. The account id is the device id.
  attribution.SetAdditionalData(
      {{"ta_distinct_id", tracking.DistinctId()}, {"ta_account_id", tracking.DeviceId()}});
  attribution.Start();
  SdkMgr::Instance()->SendEventAppsFlyer(kInstallEvent, eng::Properties());
}

void AnalyticDataHelper::SetUserProperty(UserProperty type, const eng::PropertyValue& data) {
  // A number outside the enum has no name, so the value would be sent under an empty key.
  eng::TrackingService::Current().UserSet(eng::Properties{{std::string(ToString(type)), data}});
}

std::string AnalyticDataHelper::DoubleToString(double value) {
  return eng::ToText(value);
}

double AnalyticDataHelper::StringToDouble(std::string_view text) {
  std::string normal(text);
  // A comma is read as the decimal sign, not as a thousands separator: "1,5" becomes 1.5 and
  // "1,234" becomes 1.234.
  std::replace(normal.begin(), normal.end(), ',', '.');
  double value = 0;
  return eng::Culture::TryParseDouble(normal, value) ? value : 0;
}

void AnalyticDataHelper::SetDouble(std::string_view key, double value) {
  // Stored as text, so it must be read back with GetDouble() or GetString(), not as a number.
  eng::Prefs::Current().SetString(key, DoubleToString(value));
}

double AnalyticDataHelper::GetDouble(std::string_view key, double defaultValue) {
  const std::string text = eng::Prefs::Current().GetString(key, "");
  // The default covers only a missing or empty entry. Text that does not parse gives 0, even with
  // a defaultValue of 5.
  return text.empty() ? defaultValue : StringToDouble(text);
}
