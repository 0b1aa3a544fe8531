/*
 * Sends named events to the app-analytics service, turning the property map into the service's
 * parameter list on the way.
 */
#include "services/UMengHelper.h"

#include <type_traits>

#include "Debuger/GameLog.h"
#include "services/FirebaseSDK.h"
#include "services/SdkMgr.h"

void UMengHelper::FireEvent(std::string_view name, eng::Properties& data) {
  const bool first = SdkMgr::Instance()->isFirst;
  // Set on the caller's own map, so the mark is still there after the call; as a 32-bit integer it
  // goes out as the text 1 or 0.
  data.Set(FirstLaunchKey, std::int32_t{first ? 1 : 0});
  LogEvent(name, data);
}

eng::AppParams UMengHelper::ToAppParams(const eng::Properties& params) {
  eng::AppParams result;
  result.reserve(params.size());
  for (const auto& [key, value] : params) {
    if (const double* d = std::get_if<double>(&value)) {
      result.emplace_back(key, *d);
    } else if (const std::int64_t* l = std::get_if<std::int64_t>(&value)) {
      result.emplace_back(key, *l);
    } else {
      result.emplace_back(key, eng::ToText(value));
    }
  }
  return result;
}

void UMengHelper::LogEvent(std::string_view name, const eng::OptionalProperties& params) {
  const bool ready = FirebaseSDK::IsReady();
  GameLog::Debug("[UMeng] " + std::string(name) + " app-analytics " + (ready ? "ready" : "not ready"));
  // Checked before the conversion, so an event that comes too early costs only the debug line
  // above.
  if (!ready) return;
  eng::AppAnalyticsService::Current().LogEvent(name, params ? ToAppParams(*params) : eng::AppParams{});
}
