#pragma once
// What happened during a test, in order, each entry stamped with the frame it happened in.
// Tests and test doubles append; tests query.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quor::test {

struct LoggedEvent {
  int64_t frame = 0;  // Time::frameCount() when it was added
  std::string name;
  std::string detail;
};

class EventLog {
 public:
  void Add(std::string name, std::string detail = {});
  void Clear() { entries_.clear(); }

  const std::vector<LoggedEvent>& entries() const { return entries_; }
  int Count(std::string_view name) const;
  bool Contains(std::string_view name) const { return Count(name) > 0; }
  // Every name, in order: compact to compare with an expected sequence.
  std::vector<std::string> Names() const;
  // Null when there is none.
  const LoggedEvent* Last(std::string_view name) const;

 private:
  std::vector<LoggedEvent> entries_;
};

}  // namespace quor::test
