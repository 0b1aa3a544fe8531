#pragma once
// A handle to a sequence: tweens and callbacks on one timeline, played as one tween. Build it
// completely before it first moves (in the frame step after it is made, unless paused); changes
// after that are refused with a log line. A nested tween is driven by its sequence: its own
// delay shifts it on the timeline, its loops and ease play inside its slot, and its controls
// (Play, Kill, ...) are refused.
//
// If any nested tween's target goes away, the whole sequence is killed without callbacks: its
// callbacks usually belong to the same owner as its targets.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace eng {

namespace detail {
class SequenceNode;
}

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  // Used by the tween module to hand out its sequences.
  explicit Sequence(const std::shared_ptr<detail::SequenceNode>& node);

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start of the last tween, callback or interval added.
  Sequence& Join(const Tween& tween);
  // At a time on the timeline (seconds from its start), running alongside what is there.
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);
  // Empty time at the end, or before everything.
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  // What Tweens::Kill(target) matches; the sequence also stops when it goes away.
  Sequence& SetTarget(TweenTarget target);

  std::shared_ptr<detail::TweenNode> LockNode() const;
  // A sequence nests in another sequence like any tween.
  operator Tween() const { return Tween(LockNode()); }

 private:
  std::shared_ptr<detail::SequenceNode> Build() const;
  std::weak_ptr<detail::SequenceNode> node_;
};

extern template class TweenControls<Sequence>;

}  // namespace eng
