#pragma once
// Per-request limits. Zero turns a limit off (connecting still ends after curl's own 300 s).
#include <chrono>
#include <cstdint>

namespace eng {

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10000};
  // The whole request, headers and body; off by default because large files take as long as they take.
  std::chrono::milliseconds totalTimeout{0};
  // A transfer slower than lowSpeedLimit bytes per second for lowSpeedTime is given up: this is what
  // ends a server that stops sending in the middle of a body. curl averages the speed over its last
  // few seconds, so a stall right after a burst is noticed those seconds later.
  std::int64_t lowSpeedLimit = 1;
  std::chrono::seconds lowSpeedTime{15};
};

}  // namespace eng
