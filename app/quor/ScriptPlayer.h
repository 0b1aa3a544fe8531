#pragma once
// Plays a script's commands in the draw phase of the frame each one's time falls in (so that a
// screenshot shows that frame), and its input: into a backend's timeline when it has one, else by
// the clock the backend hands DeliverInput.
//
// A time t falls in the frame whose span of real time [start, end) holds it, as the headless
// backend delivers input; a frame of no length takes what is due at its start. A wait holds every
// later line back, and their times then count from the frame the wait ended in.
#include <functional>
#include <memory>
#include <vector>

#include "app/quor/AppScript.h"
#include "engine/backend/sdl/RgbaImage.h"

namespace eng {
class ScriptedGallery;
}

namespace quor {

class ScriptPlayer {
 public:
  // What the screen shows in the draw phase, for screenshots.
  using Capture = std::function<eng::RgbaImage()>;
  // Starts playing touches now, times from now (a backend's own timeline).
  using InputSink = std::function<void(const eng::InputTimeline&)>;

  static constexpr int kExitScreenshotFailed = 1;
  static constexpr int kExitTargetFailed = 3;

  ScriptPlayer(AppScript script, Capture capture, InputSink sink = nullptr);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  const AppScript& script() const { return script_; }
  // Without a sink: queues the input events due at or before the clock (seconds since the run
  // started).
  void DeliverInput(double clock);
  // Every command ran and the last touch is behind.
  bool finished() const;
  // A screenshot could not be taken or written, or a target was missing or a wait ran out.
  bool failed() const { return exitCode_ != 0; }
  int exitCode() const { return exitCode_; }

 private:
  struct Pending {
    double due;  // on the run's clock
    eng::InputEvent event;
  };

  void RunDueCommands();
  // Answers whether later commands may run in this frame.
  bool Run(const ScriptCommand& command, double now);
  bool Wait(const ScriptCommand& command, double now);
  void Press(const ScriptCommand& command, double now);
  void Screenshot(const ScriptCommand& command);
  void FailOn(const ScriptCommand& command, const std::string& what);
  // The touches up to the next wait, from now.
  void PlayNextSegment(double now);
  void PlayInput(const eng::InputTimeline& timeline, double now);

  AppScript script_;
  Capture capture_;
  InputSink sink_;
  std::vector<eng::InputTimeline> segments_;  // touches between waits, times from each segment's start
  size_t nextSegment_ = 0;
  std::vector<Pending> pending_;              // without a sink; in due order
  double offset_ = 0;                         // run time minus script time for lines after the last wait
  double waitSince_ = -1;                     // run time the running wait began, -1 when none runs
  double inputEnd_ = 0;                       // run time of the last touch played
  size_t nextCommand_ = 0;
  int exitCode_ = 0;
  int hook_ = -1;
  eng::ScriptedGallery* gallery_ = nullptr;  // installed for the run; owned by eng::Gallery
};

}  // namespace quor
