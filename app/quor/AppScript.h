#pragma once
// The script of a scripted run (--script FILE): touches and commands at times, one per line.
//
//   at 2.5 tap 0.30 0.80        finger 0 down and up again there
//   at 3 down 1 0.5 0.5         finger 1 goes down (move F X Y moves it, up F [X Y] lifts it)
//   at 3.4 up 1
//   at 10 screenshot shot.png   the picture of the frame that time falls in
//   at 12 quit
//   at 1 wait GuideTex/PlayBtn 20   pause the script until that object is active and visible (at
//                               most 20 s, 30 when not given); later lines count from the wait's end
//   at 1.5 press type:StartItem a finger down and up at the centre of what the line names
//   at 4 pick bg.png            the picture the gallery answers to its next (or waiting) request;
//                               "pick -" answers a cancelled pick
//
// Times are seconds from the start of the run (at most a day); positions are fractions of the screen
// with y from the bottom, as the engine measures touches. Blank lines and lines starting with # are skipped.
// Targets: a path of object names that an active object's path ends with, or type:NAME for the
// first active, visible object with a component of that type. Touches at the very time of a wait
// are sent before it begins.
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
  enum class Kind { Screenshot, Quit, Press, Wait, Pick };
  static constexpr double kDefaultWaitLimit = 30;

  double time = 0;
  Kind kind = Kind::Quit;
  std::filesystem::path file;  // Screenshot; Pick (empty: cancelled)
  int line = 0;
  std::string target;                  // Press, Wait
  double limit = kDefaultWaitLimit;    // Wait: seconds at the most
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
