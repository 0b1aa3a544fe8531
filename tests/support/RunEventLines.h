#pragma once
// Run events kept as one line each, "name value value ...", so a test compares what was sent, in order.
#include <string>
#include <vector>

#include "gameplay/RunHooks.h"

namespace quor::test {

inline auto RecordRunEvents(std::vector<std::string>& lines) {
  return [&lines](const std::string& name, const EventProps& props) {
    std::string line = name;
    for (const auto& [key, value] : props) line += " " + value;
    lines.push_back(line);
  };
}

}  // namespace quor::test
