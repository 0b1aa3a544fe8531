/*
 * Plays child tweens and callbacks along one timeline, driven by the clock it inherits. The
 * building calls keep the items sorted by start and stretch the timeline, until the first move
 * closes it to changes. From then on Goto calls CrossCycle for a cycle it passes and Apply for the
 * point where it lands; Apply eases the time and moves the children through Forward or Backward.
 * Both answer false for a lost target, but true when a callback interrupted the jump.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <string>

#include "engine/kernel/Log.h"

namespace eng::detail {

bool SequenceNode::TargetsAlive() const {
  if (!target_.alive()) return false;
  return std::all_of(items_.begin(), items_.end(),
                     [](const Item& item) { return !item.tween || item.tween->TargetsAlive(); });
}

bool SequenceNode::CanChange(std::string_view operation) const {
  if (!active) {
    Log::Error("Sequence." + std::string(operation) + ": the sequence was killed");
    return false;
  }
  if (started) {
    Log::Error("Sequence." + std::string(operation) + ": the sequence has already started playing");
    return false;
  }
  return true;
}

// A new item goes after those with an equal start, so ties play in the order added: among starts
// 0, 1, 1, 2 an item at 1 lands just before the 2. Forward needs this order to stop at the first
// later item.
void SequenceNode::Place(Item item) {
  auto after = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](float at, const Item& other) { return at < other.at; });
  items_.insert(after, std::move(item));
}

void SequenceNode::Insert(float at, const std::shared_ptr<TweenNode>& child, std::string_view operation) {
  if (!CanChange(operation)) return;
  const std::string where = "Sequence." + std::string(operation) + ": ";
  if (!child || !child->active) return Log::Error(where + "the tween is not active");
  if (child.get() == this) return Log::Error(where + "a sequence cannot contain itself");
  if (child->sequenced) return Log::Error(where + "the tween is already in a sequence");
  if (child->started) return Log::Error(where + "the tween has already started playing");
  if (child->loops < 0) {
    Log::Error(where + "a nested tween cannot loop for ever; it plays once");
    child->loops = 1;
  }
  child->sequenced = true;
  at = std::max(at, 0.0f);
  lastInsert_ = at;
  // The child's delay becomes part of its start, because the sequence moves it with Goto and so
  // bypasses the delay count in Step. Placed at 2 with delay 0.5 and two cycles of 1 second, it
  // starts at 2.5 and ends at 4.5, while lastInsert_ stays 2.
  const float start = at + child->delay;
  duration_ = std::max(duration_, start + child->FullDuration());
  Place({start, child, {}});
}

void SequenceNode::InsertCallback(float at, std::function<void()> callback, std::string_view operation) {
  if (!CanChange(operation)) return;
  at = std::max(at, 0.0f);
  lastInsert_ = at;
  duration_ = std::max(duration_, at);
  Place({at, nullptr, std::move(callback)});
}

void SequenceNode::AppendInterval(float seconds) {
  if (!CanChange("AppendInterval")) return;
  lastInsert_ = duration_;
  duration_ += std::max(seconds, 0.0f);
}

void SequenceNode::PrependInterval(float seconds) {
  if (!CanChange("PrependInterval")) return;
  seconds = std::max(seconds, 0.0f);
  for (Item& item : items_) item.at += seconds;
  duration_ += seconds;
  lastInsert_ = 0;
}

float SequenceNode::Eased(float time) const {
  if (duration_ <= 0) return 0;
  if (ease == Ease::Linear) return time;  // exact, so children end on the frame they should
  // Curves such as Back leave the range 0 to 1, so the result is held between the ends of the
  // timeline.
  return std::clamp(duration_ * EaseValue(ease, time / duration_, overshoot, period), 0.0f, duration_);
}

bool SequenceNode::Apply(float time, int /*cycle*/, GotoMode mode) {
  const uint32_t jump = jumps();
  const float to = Eased(time);
  const bool forward = to >= played_;
  if (!(forward ? Forward(played_, to, mode, jump) : Backward(to, mode, jump))) return false;
  if (Interrupted(jump)) return true;  // a callback moved it; that move set the position
  // Going back to the start resets the position to -1, so that a callback at 0 passes the strict
  // test in Forward again.
  played_ = !forward && to <= 0 ? kNothingPlayed : to;
  return true;
}

bool SequenceNode::Forward(float from, float to, GotoMode mode, uint32_t jump) {
  for (const Item& item : items_) {
    if (item.at > to) break;
    if (item.tween) {
      TweenNode& child = *item.tween;
      const float span = child.FullDuration();
      if (child.complete && to >= item.at + span) continue;  // finished in an earlier step
      if (!child.Goto(std::min(to - item.at, span), mode)) return false;
    } else if (mode == GotoMode::Step && item.at > from) {
      if (!Fire(item.callback, jump)) return true;
    }
    if (Interrupted(jump)) return true;
  }
  return true;
}

bool SequenceNode::Backward(float to, GotoMode mode, uint32_t jump) {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->tween) continue;
    TweenNode& child = *it->tween;
    const float span = child.FullDuration();
    if (to >= it->at + span) continue;
    if (to <= it->at) {
      if (child.full <= 0 && !child.complete) continue;  // never moved: nothing to undo
      if (!child.Goto(0, GotoMode::Rewind)) return false;
    } else if (!child.Goto(to - it->at, mode)) {
      return false;
    }
    if (Interrupted(jump)) return true;
  }
  return true;
}

// Applies the cycle's last point, which is 0 on an odd yoyo cycle. Without yoyo the children are
// then rewound, so the next cycle begins at their start values and its callbacks can fire again.
bool SequenceNode::CrossCycle(int finished, GotoMode mode) {
  const uint32_t jump = jumps();
  if (!Apply(LocalTime(duration_, finished), finished, mode)) return false;
  if (Interrupted(jump)) return true;
  if (loopType == LoopType::Yoyo) return true;  // the next cycle runs back from here
  if (!Backward(0, GotoMode::Rewind, jump)) return false;
  played_ = kNothingPlayed;
  return true;
}

void SequenceNode::OnKilled() {
  for (const Item& item : items_)
    if (item.tween) item.tween->Kill(true);
}

}  // namespace eng::detail
