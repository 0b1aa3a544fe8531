#pragma once
// Command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quor {

struct AppOptions {
  bool headless = false;
  bool help = false;
  bool autoplay = false;  // every tile hits itself, as the debug panel's switch does
  int frames = -1;  // below 0: run until quit
  std::optional<uint32_t> seed;  // the game's random numbers; from the system when not given
  std::string scriptFile;
  int width = 0;  // pixels; 0 for the backend's own size
  int height = 0;
  std::string dataDir;
  std::string contentDir;
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // empty when the command line is bad
  std::string error;                  // why, for the user
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& args);
const char* AppUsage();

}  // namespace quor
