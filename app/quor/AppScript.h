#pragma once
// The script of a scripted run (--script FILE): touches and commands at times, one per line.
//
//   at 2.5 tap 0.30 0.80        finger 0 down and up again there
//   at 3 down 1 0.5 0.5         finger 1 goes down (move F X Y moves it, up F [X Y] lifts it)
//   at 3.4 up 1
//   at 10 screenshot shot.png   the picture of the frame that time falls in
//   at 12 quit
//
// Times are seconds from the start of the run (at most a day); positions are fractions of the screen with y from
// the bottom, as the engine measures touches. Blank lines and lines starting with # are skipped.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/InputTimeline.h"
#include "engine/kernel/Vector.h"

namespace quor {

// Bounds of what a script may say: a run of a day at most, ten fingers, and a file of a script's size.
constexpr double kMaxScriptSeconds = 24 * 60 * 60;
constexpr int kMaxFinger = 9;
constexpr size_t kMaxScriptBytes = 1 << 20;

struct ScriptCommand {
  enum class Kind { Screenshot, Quit };
  double time = 0;
  Kind kind = Kind::Quit;
  std::filesystem::path file;  // Screenshot
  int line = 0;
};

struct AppScript {
  eng::InputTimeline input;             // positions in pixels of the screen it was read for
  std::vector<ScriptCommand> commands;  // in time order
  // Time of the last line.
  double duration() const;
};

struct ParsedScript {
  std::optional<AppScript> script;  // empty when a line is malformed
  std::string error;                // "FILE:LINE: what is wrong: 'the line'"
};

// screen: the size in pixels that fractions are taken of.
ParsedScript ParseScript(std::string_view text, const std::string& name, eng::Vector2 screen);
ParsedScript LoadScript(const std::filesystem::path& file, eng::Vector2 screen);

}  // namespace quor
