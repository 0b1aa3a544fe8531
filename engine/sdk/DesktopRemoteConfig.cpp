/*
 * Fetches a JSON object over HTTP and turns it into typed configuration values. FetchAsync starts
 * a request and returns its task at once; Pump, which has to be called repeatedly, advances the
 * client, parses finished answers and ends their tasks. Both the failing and the succeeding paths
 * go through Finish, which updates the fetch info, the task state and the completion in that
 * order. New values are handed to values_ as fetched, and ActivateAsync is a separate step.
 */
#include "engine/sdk/DesktopRemoteConfig.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/kernel/Log.h"
#include "engine/kernel/WallClock.h"

namespace eng {
namespace {

// The text is always kept; the numeric fields are filled only when the whole text is a number.
// "12abc" or " 5" leaves them at their defaults, because from_chars must end exactly at the last
// character and skips no spaces.
RemoteConfigValue FromText(std::string text) {
  RemoteConfigValue value;
  value.stringValue = std::move(text);
  const char* begin = value.stringValue.data();
  const char* end = begin + value.stringValue.size();
  double d = 0;
  if (auto [ptr, error] = std::from_chars(begin, end, d); error == std::errc() && ptr == end) {
    value.doubleValue = d;
    value.longValue = static_cast<std::int64_t>(d);
  }
  std::int64_t l = 0;
  // A second pass for whole numbers keeps digits a double cannot hold: 9007199254740993 would come
  // back from the double as 9007199254740992.
  if (auto [ptr, error] = std::from_chars(begin, end, l); error == std::errc() && ptr == end)
    value.longValue = l;
  return value;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::string url, std::chrono::milliseconds totalTimeout)
    : url_(std::move(url)), totalTimeout_(totalTimeout) {}

std::optional<std::map<std::string, RemoteConfigValue>> DesktopRemoteConfig::ParseAnswer(
    const std::string& body) {
  // The limit is 65536 bytes, and an answer of exactly that size still passes.
  if (body.size() > kMaxAnswerBytes) {
    Log::Warning("remote config: answer of " + std::to_string(body.size()) + " bytes refused (limit " +
                 std::to_string(kMaxAnswerBytes) + ")");
    return std::nullopt;
  }
  // The false argument turns parse exceptions off; broken input yields a discarded value, which
  // the next check catches.
  const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Warning("remote config: answer refused, not a JSON object");
    return std::nullopt;
  }
  std::map<std::string, RemoteConfigValue> values;
  for (const auto& [key, value] : parsed.items()) {
    // A bad key or value drops only its own entry; the rest of the answer is still used.
    if (key.empty() || key.size() > kMaxKeyLength) {
      Log::Warning("remote config: key of " + std::to_string(key.size()) + " characters skipped");
      continue;
    }
    std::string text;
    if (value.is_string()) {
      text = value.get<std::string>();
    } else if (value.is_number()) {
      // Numbers become text through their JSON form, so 3.50 in the answer is stored as "3.5", and
      // FromText then reads them like any quoted number.
      text = value.dump();
    } else if (value.is_boolean()) {
      text = value.get<bool>() ? "true" : "false";
    } else {
      Log::Warning("remote config: key " + key + " skipped, its value is neither text nor a number");
      continue;
    }
    if (text.size() > kMaxValueLength) {
      Log::Warning("remote config: key " + key + " skipped, its value is too long");
      continue;
    }
    values.emplace(key, FromText(std::move(text)));
  }
  return values;
}

// The cache expiration is ignored, so every call with a URL starts a new request.
std::shared_ptr<const FetchTask> DesktopRemoteConfig::FetchAsync(std::chrono::seconds,
                                                                 Completion completion) {
  Running running{std::make_shared<FetchTask>(), std::move(completion), nullptr};
  info_.lastFetchStatus = LastFetchStatus::Pending;
  if (url_.empty()) {
    // Without a URL the completion runs inside this call, before the caller has received the task.
    Finish(running, FetchTaskState::Faulted);
    return running.task;
  }
  HttpOptions options;
  // The connect limit never exceeds the total: a total of 1000 ms lowers it from 3000 to 1000.
  options.connectTimeout = std::min(kConnectTimeout, totalTimeout_);
  options.totalTimeout = totalTimeout_;
  running.request = client_.Get(url_, options);
  running_.push_back(running);
  return running.task;
}

void DesktopRemoteConfig::Pump() {
  if (running_.empty()) return;
  client_.Pump();
  for (auto it = running_.begin(); it != running_.end();) {
    HttpRequest& request = *it->request;
    // Stops an oversized answer while it is still arriving. ParseAnswer checks the size again,
    // since an answer that is done by the time it is seen here skips this test.
    if (!request.IsDone() && request.BytesReceived() > kMaxAnswerBytes) {
      Log::Warning("remote config: answer exceeds " + std::to_string(kMaxAnswerBytes) + " bytes, stopped");
      request.Abort();
    }
    if (!request.IsDone()) {
      ++it;
      continue;
    }
    std::optional<std::map<std::string, RemoteConfigValue>> values;
    if (request.Succeeded()) {
      values = ParseAnswer(request.Body());
    } else {
      Log::Warning("remote config: fetch failed: " + request.Error());
    }
    // Stored before Finish, so a completion that activates the values already finds the new ones.
    // A refused answer stores nothing and ends the task as Faulted, although the request itself
    // succeeded.
    if (values) values_.SetFetched(std::move(*values));
    Running done = std::move(*it);
    it = running_.erase(it);
    Finish(done, values ? FetchTaskState::Completed : FetchTaskState::Faulted);
  }
}

void DesktopRemoteConfig::Finish(Running& running, FetchTaskState state) {
  if (state == FetchTaskState::Completed) {
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.fetchTime = WallClock::Now();
  } else {
    // A failure leaves fetchTime alone, so it keeps telling when the last successful fetch ended.
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
  }
  // The handler sees the task ended first, as the service's own handlers do.
  running.task->state = state;
  if (running.completion) running.completion(*running.task);
}

}  // namespace eng
