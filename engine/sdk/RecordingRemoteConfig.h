#pragma once
// A scripted remote-configuration service for tests: each fetch takes the next scripted answer and
// ends at the next Pump (a fetch with no answer left fails with reason Error).
#include <deque>
#include <map>

#include "engine/sdk/RemoteConfigService.h"

namespace eng {

class RecordingRemoteConfig : public RemoteConfigService {
 public:
  struct Answer {
    FetchTaskState state = FetchTaskState::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::None;
    std::map<std::string, RemoteConfigValue> values;
  };

  std::shared_ptr<const FetchTask> FetchAsync(std::chrono::seconds cacheExpiration,
                                              Completion completion) override;
  RemoteConfigInfo Info() const override { return info_; }
  void ActivateAsync() override { values_.Activate(); }
  std::vector<std::string> Keys() const override { return values_.Keys(); }
  std::optional<RemoteConfigValue> GetValue(const std::string& key) const override {
    return values_.Get(key);
  }
  void Pump() override;

  // A value as the service would give it for text.
  static RemoteConfigValue Text(std::string text);
  static RemoteConfigValue Number(double number);

  std::deque<Answer> answers;
  int fetchCount = 0;
  std::chrono::seconds lastCacheExpiration{-1};

 private:
  struct Pending {
    std::shared_ptr<FetchTask> task;
    Completion completion;
    Answer answer;
  };
  std::vector<Pending> pending_;
  RemoteConfigInfo info_;
  RemoteConfigValues values_;
};

}  // namespace eng
