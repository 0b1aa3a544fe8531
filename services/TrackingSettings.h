#pragma once
// Build settings of the tracking service.
#include <string>
#include <string_view>

struct TrackingSettings {
  // The configured app id when it has the service's form (32 lower-case hexadecimal digits),
  // else "" with an error in the log.
  static std::string AppId();
  static std::string NtpHost();
  static bool IsValidAppId(std::string_view id);
};
