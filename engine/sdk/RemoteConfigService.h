#pragma once
// The remote-configuration service: fetch the values of the server, activate them, then read the
// active keys and their values. A fetch ends through its task, which its completion handler sees
// first. Main thread only: a service that ends fetches on its own thread must hand the end to Pump.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/DateTime.h"

namespace eng {

enum class FetchTaskState { Running, Completed, Canceled, Faulted };

struct FetchTask {
  std::atomic<FetchTaskState> state{FetchTaskState::Running};
  bool IsDone() const { return state.load() != FetchTaskState::Running; }
};

enum class LastFetchStatus { Pending, Success, Failure };
enum class FetchFailureReason { None, Error, Throttled };

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  DateTime fetchTime;         // of the last successful fetch
  DateTime throttledEndTime;  // while throttled
};

// A value as the service answers it: its text, and the number the text reads as (0 when none).
struct RemoteConfigValue {
  std::string stringValue;
  double doubleValue = 0;
  std::int64_t longValue = 0;
};

// Fetched and active values of a service: a fetch fills the fetched set, activation makes it the
// one that Keys and Get read.
class RemoteConfigValues {
 public:
  void SetFetched(std::map<std::string, RemoteConfigValue> values) { fetched_ = std::move(values); }
  void Activate() { active_ = fetched_; }
  std::vector<std::string> Keys() const;
  std::optional<RemoteConfigValue> Get(const std::string& key) const;

 private:
  std::map<std::string, RemoteConfigValue> fetched_;
  std::map<std::string, RemoteConfigValue> active_;
};

class RemoteConfigService {
 public:
  using Completion = std::function<void(const FetchTask&)>;

  virtual ~RemoteConfigService() = default;

  // Values younger than the expiry are not fetched again (zero fetches always). The completion runs
  // once, as the task ends, before anyone else sees it ended.
  virtual std::shared_ptr<const FetchTask> FetchAsync(std::chrono::seconds cacheExpiration,
                                                      Completion completion) = 0;
  virtual RemoteConfigInfo Info() const = 0;
  // The fetched values become the active ones.
  virtual void ActivateAsync() = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<RemoteConfigValue> GetValue(const std::string& key) const = 0;
  // Moves running fetches on; the frame loop's reader calls it every frame.
  virtual void Pump() {}

  // A desktop service without a server until one is installed.
  static RemoteConfigService& Current();
  static void Use(std::unique_ptr<RemoteConfigService> service);
};

}  // namespace eng
