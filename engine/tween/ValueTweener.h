#pragma once
// A tween of one value reached through a getter and a setter. The start value is read when the
// tween first moves (after its delay, or when it is first restarted), so a tween made ahead of
// time, or placed later in a sequence, starts from wherever the value is by then.
#include <functional>
#include <utility>

#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenValue.h"

namespace eng::detail {

template <class T>
class ValueTweener final : public TweenNode {
 public:
  ValueTweener(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end,
               float duration)
      : target_(std::move(target)),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(end),
        duration_(duration) {}

  float CycleDuration() const override { return duration_; }
  bool TargetsAlive() const override { return target_.alive(); }
  const TweenTarget& target() const override { return target_; }

 protected:
  bool Apply(float time, int cycle, GotoMode /*mode*/) override {
    if (!target_.alive()) return false;
    if (!startupDone_) {
      start_ = getter_();
      startupDone_ = true;
    }
    const float eased =
        duration_ > 0 ? EaseValue(ease, time / duration_, overshoot, period) : (complete ? 1.0f : 0.0f);
    T value = TweenValue<T>::Lerp(start_, end_, eased);
    if (loopType == LoopType::Incremental && cycle > 0)
      value = TweenValue<T>::Shift(value, start_, end_, cycle);
    setter_(value);
    return true;
  }

 private:
  TweenTarget target_;
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  float duration_;
  bool startupDone_ = false;
};

}  // namespace eng::detail
