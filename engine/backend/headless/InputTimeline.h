#pragma once
// A script of what a player does, by time: fingers going down, moving and up (screen pixels,
// y from the bottom), keys, and the application losing focus or being paused.
// Times are seconds from the moment the headless backend starts playing the timeline.
#include <vector>

#include "engine/kernel/Input.h"

namespace eng {

struct TimelineEvent {
  enum class Kind { Input, Focus, Pause };
  double time = 0;
  Kind kind = Kind::Input;
  InputEvent input;   // Kind::Input
  bool flag = false;  // Kind::Focus: focused; Kind::Pause: paused
};

class InputTimeline {
 public:
  InputTimeline& Down(double time, int fingerId, Vector2 position);
  InputTimeline& Move(double time, int fingerId, Vector2 position);
  // Released where the finger last was.
  InputTimeline& Up(double time, int fingerId);
  InputTimeline& Up(double time, int fingerId, Vector2 position);
  InputTimeline& Cancel(double time, int fingerId);
  InputTimeline& Add(double time, const InputEvent& event);
  InputTimeline& Focus(double time, bool focused);
  InputTimeline& Pause(double time, bool paused);

  // In time order; events at the same time keep the order they were added in.
  const std::vector<TimelineEvent>& events() const { return events_; }
  bool empty() const { return events_.empty(); }
  // Time of the last event.
  double duration() const;

 private:
  InputTimeline& Insert(TimelineEvent event);
  std::vector<TimelineEvent> events_;
};

}  // namespace eng
