#pragma once
// The app-analytics service: revenue events with typed parameters, the dependency check it needs
// before it can start, and the app-instance id it hands to the ad SDK. Main thread only, except
// that a dependency answer may arrive on a worker thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// The service types its parameters as floating point, integer or text; nothing else.
using AppParamValue = std::variant<double, std::int64_t, std::string>;
using AppParams = std::vector<std::pair<std::string, AppParamValue>>;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableOther
};
std::string_view ToString(DependencyStatus status);

class AppAnalyticsService {
 public:
  virtual ~AppAnalyticsService() = default;

  // Checks the native dependencies, fixing them when it can; answers once, possibly from another
  // thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual std::string AppInstanceId() = 0;
  virtual void LogEvent(std::string_view name, const AppParams& params) = 0;

  static AppAnalyticsService& Current();
  static void Use(std::unique_ptr<AppAnalyticsService> service);
};

}  // namespace eng
