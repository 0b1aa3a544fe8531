#pragma once
// Plays a script's commands in the draw phase of the frame each one's time falls in (so that a
// screenshot shows that frame), and its input for backends that have no timeline of their own.
//
// A time t falls in the frame whose span of real time [start, end) holds it, as the headless
// backend delivers input; a frame of no length takes what is due at its start.
#include <functional>
#include <memory>

#include "app/quor/AppScript.h"
#include "engine/backend/sdl/RgbaImage.h"

namespace quor {

class ScriptPlayer {
 public:
  // What the screen shows in the draw phase, for screenshots.
  using Capture = std::function<eng::RgbaImage()>;

  ScriptPlayer(AppScript script, Capture capture);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  const AppScript& script() const { return script_; }
  // Queues the input events due at or before the clock (seconds since the run started).
  void DeliverInput(double clock);
  // Every command ran and the last input time has passed.
  bool finished() const;
  // A screenshot could not be taken or written.
  bool failed() const { return failed_; }

 private:
  void RunDueCommands();
  void Screenshot(const ScriptCommand& command);

  AppScript script_;
  Capture capture_;
  size_t nextCommand_ = 0;
  size_t nextInput_ = 0;
  bool failed_ = false;
  int hook_ = -1;
};

}  // namespace quor
