/*
 * Builds a script of touch, focus and pause events, each at a time in seconds from the start of
 * play. Every builder method ends in Insert, which checks the time and keeps the list sorted, so
 * calls may come in any order and can be chained.
 */
#include "engine/backend/headless/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/kernel/Log.h"

namespace eng {

InputTimeline& InputTimeline::Down(double time, int fingerId, Vector2 position) {
  return Add(time, InputEvent::Down(fingerId, position));
}

InputTimeline& InputTimeline::Move(double time, int fingerId, Vector2 position) {
  return Add(time, InputEvent::Move(fingerId, position));
}

InputTimeline& InputTimeline::Up(double time, int fingerId) {
  return Add(time, InputEvent::Up(fingerId));
}

InputTimeline& InputTimeline::Up(double time, int fingerId, Vector2 position) {
  return Add(time, InputEvent::Up(fingerId, position));
}

InputTimeline& InputTimeline::Cancel(double time, int fingerId) {
  return Add(time, InputEvent::Cancel(fingerId));
}

InputTimeline& InputTimeline::Add(double time, const InputEvent& event) {
  TimelineEvent e;
  e.time = time;
  e.input = event;
  return Insert(e);
}

InputTimeline& InputTimeline::Focus(double time, bool focused) {
  return Insert({time, TimelineEvent::Kind::Focus, {}, focused});
}

InputTimeline& InputTimeline::Pause(double time, bool paused) {
  return Insert({time, TimelineEvent::Kind::Pause, {}, paused});
}

double InputTimeline::duration() const {
  // The last event is the latest because Insert keeps the list sorted.
  return events_.empty() ? 0 : events_.back().time;
}

InputTimeline& InputTimeline::Insert(TimelineEvent event) {
  // NaN has to be refused here too, as it would break the ordering that upper_bound relies on.
  if (!std::isfinite(event.time) || event.time < 0) {
    Log::Error("InputTimeline: time " + std::to_string(event.time) + " is not 0 or later; event dropped");
    return *this;
  }
  // Equal times stay in the order added, so a Down and an Up both at 1.0 arrive as written.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](double t, const TimelineEvent& e) { return t < e.time; });
  events_.insert(at, event);
  return *this;
}

}  // namespace eng
