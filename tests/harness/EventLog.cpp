/*
 * Appends named events stamped with the engine's current frame number and answers queries by
 * scanning the list; Last scans from the newest entry back, and the pointer it returns may no
 * longer be valid after the next Add or Clear.
 */
#include "tests/harness/EventLog.h"

#include <algorithm>

#include "engine/kernel/Time.h"

namespace quor::test {

void EventLog::Add(std::string name, std::string detail) {
  entries_.push_back({eng::Time::frameCount(), std::move(name), std::move(detail)});
}

int EventLog::Count(std::string_view name) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LoggedEvent& e) { return e.name == name; }));
}

std::vector<std::string> EventLog::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const LoggedEvent& e : entries_) names.push_back(e.name);
  return names;
}

const LoggedEvent* EventLog::Last(std::string_view name) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

}  // namespace quor::test
