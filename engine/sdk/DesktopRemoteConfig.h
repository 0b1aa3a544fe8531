#pragma once
// Remote configuration on the desktop: the values are one JSON object (key -> text or number)
// fetched from a URL with the engine's HTTP client, time-limited and never waited for. Without a
// URL every fetch fails at once. An answer that is too large, not an object or not JSON is refused
// with a log line, and the values held before stay.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/sdk/RemoteConfigService.h"

namespace eng {

class DesktopRemoteConfig : public RemoteConfigService {
 public:
  static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
  static constexpr std::size_t kMaxKeyLength = 64;
  static constexpr std::size_t kMaxValueLength = 1024;
  static constexpr std::chrono::milliseconds kConnectTimeout{3000};
  static constexpr std::chrono::milliseconds kTotalTimeout{5000};

  explicit DesktopRemoteConfig(std::string url = "", std::chrono::milliseconds totalTimeout = kTotalTimeout);

  std::shared_ptr<const FetchTask> FetchAsync(std::chrono::seconds cacheExpiration,
                                              Completion completion) override;
  RemoteConfigInfo Info() const override { return info_; }
  void ActivateAsync() override { values_.Activate(); }
  std::vector<std::string> Keys() const override { return values_.Keys(); }
  std::optional<RemoteConfigValue> GetValue(const std::string& key) const override {
    return values_.Get(key);
  }
  void Pump() override;

  // The values of an answer; empty with a log line when it is refused.
  static std::optional<std::map<std::string, RemoteConfigValue>> ParseAnswer(const std::string& body);

 private:
  struct Running {
    std::shared_ptr<FetchTask> task;
    Completion completion;
    HttpRequestHandle request;
  };
  void Finish(Running& running, FetchTaskState state);

  std::string url_;
  std::chrono::milliseconds totalTimeout_;
  HttpClient client_;
  std::vector<Running> running_;
  RemoteConfigInfo info_;
  RemoteConfigValues values_;
};

}  // namespace eng
