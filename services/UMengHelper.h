#pragma once
// Hands events to the app-analytics service with its parameter types: a double as a floating
// parameter, a 64-bit integer as an integer, anything else (32-bit integers too) as text.
#include <string_view>

#include "engine/sdk/AppAnalyticsService.h"
#include "engine/sdk/Properties.h"

class UMengHelper {
 public:
  // Adds "u" = 1 on a first launch, else 0, to the caller's map, then LogEvent.
  void FireEvent(std::string_view name, eng::Properties& data);
  // Logs only while the app-analytics service is ready; a null map logs no parameters.
  static void LogEvent(std::string_view name, const eng::OptionalProperties& params);
  static eng::AppParams ToAppParams(const eng::Properties& params);

  static constexpr std::string_view FirstLaunchKey = "u";
};
