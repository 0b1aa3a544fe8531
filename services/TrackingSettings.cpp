#include "services/TrackingSettings.h"

#include <algorithm>

#include "Debuger/GameLog.h"

namespace {
constexpr std::size_t kAppIdLength = 32;
}  // namespace

bool TrackingSettings::IsValidAppId(std::string_view id) {
  return id.size() == kAppIdLength && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string TrackingSettings::AppId() {
  const std::string_view configured = QUOR_TRACKING_APP_ID;
  if (IsValidAppId(configured)) return std::string(configured);
  // Unset is the normal desktop case (events only go to local files); a malformed id is a mistake.
  if (!configured.empty()) GameLog::Error("tracking app id is not 32 lower-case hexadecimal digits; not used");
  return "";
}

std::string TrackingSettings::NtpHost() {
  return QUOR_TRACKING_NTP_HOST;
}
