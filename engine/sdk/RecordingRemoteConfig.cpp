/*
 * Plays back scripted answers: FetchAsync pairs a running task with the next answer, and Pump
 * later applies that answer to the info, the fetched values and the task, then runs the
 * completion. Fetched values stay out of Keys and GetValue until ActivateAsync is called.
 */
#include "engine/sdk/RecordingRemoteConfig.h"

#include <cmath>

#include "engine/kernel/Culture.h"
#include "engine/kernel/WallClock.h"

namespace eng {

RemoteConfigValue RecordingRemoteConfig::Text(std::string text) {
  return RemoteConfigValue{std::move(text), 0, 0};
}

RemoteConfigValue RecordingRemoteConfig::Number(double number) {
  // The integer drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  return RemoteConfigValue{Culture::ToString(number), number, static_cast<std::int64_t>(std::trunc(number))};
}

std::shared_ptr<const FetchTask> RecordingRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                                                   Completion completion) {
  ++fetchCount;
  lastCacheExpiration = cacheExpiration;
  Answer answer;
  if (answers.empty()) {
    answer = Answer{FetchTaskState::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, {}};
  } else {
    answer = answers.front();
    answers.pop_front();
  }
  info_.lastFetchStatus = LastFetchStatus::Pending;
  pending_.push_back(Pending{std::make_shared<FetchTask>(), std::move(completion), std::move(answer)});
  return pending_.back().task;
}

void RecordingRemoteConfig::Pump() {
  // The list is taken out first, so a completion that calls FetchAsync adds to pending_ without
  // disturbing this loop; that new fetch ends at the following Pump.
  std::vector<Pending> ending = std::move(pending_);
  pending_.clear();
  for (Pending& p : ending) {
    info_.lastFetchStatus = p.answer.status;
    info_.lastFetchFailureReason = p.answer.reason;
    if (p.answer.status == LastFetchStatus::Success) {
      info_.fetchTime = WallClock::Now();
      values_.SetFetched(p.answer.values);
    }
    if (p.answer.reason == FetchFailureReason::Throttled)
      info_.throttledEndTime = WallClock::Now().AddHours(1);
    // Set after the info and the values, so a completion sees the whole result and may activate at
    // once.
    p.task->state = p.answer.state;
    if (p.completion) p.completion(*p.task);
  }
}

}  // namespace eng
