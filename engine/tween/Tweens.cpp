/*
 * Keeps one list of top-level tweens and drives it from a single frame hook. The To overloads all
 * go through Make, which checks its arguments and passes the new node to Adopt; the first adoption
 * installs the hook, and StepAll then advances the list. Dropped nodes stay listed until the end
 * of a step, so the queries here have to skip them. Loops that may run callbacks walk a list of
 * their own, because a callback can change the shared one.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/ValueTweener.h"

namespace eng {
namespace {

struct TweenState {
  std::vector<std::shared_ptr<detail::TweenNode>> live;  // top level, in the order made
  bool hookInstalled = false;
};

// A function-local static is built on first use, so a tween made during another file's static
// initialization still finds it ready.
TweenState& State() {
  static TweenState state;
  return state;
}

bool Dropped(const std::shared_ptr<detail::TweenNode>& node) {
  return !node->active || node->sequenced;
}

void StepAll() {
  TweenState& s = State();
  // A copy: callbacks may make, kill or drop tweens, and each node must outlive its own step.
  const std::vector<std::shared_ptr<detail::TweenNode>> due = s.live;
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  for (const auto& node : due) {
    // A callback from an earlier node in this same step may have killed this one or put it in a
    // sequence.
    if (Dropped(node)) continue;
    const float dt = node->unscaled ? real : scaled;
    // While game time stands still, scaled tweens hold their place and unscaled ones go on.
    if (dt > 0) node->Step(dt);
  }
  // Sweeps the shared list and not the copy, so tweens that callbacks added during the loop are
  // kept for the next frame.
  std::erase_if(s.live, Dropped);
}

// Installed on first use; phase hooks live for the process, across Engine::Reset.
void Adopt(const std::shared_ptr<detail::TweenNode>& node) {
  TweenState& s = State();
  // The flag is never cleared: a second hook would step every tween twice a frame.
  if (!s.hookInstalled) {
    Engine::AddPhaseHook(FramePhase::Tweens, StepAll);
    s.hookInstalled = true;
  }
  s.live.push_back(node);
}

template <class T>
Tween Make(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end,
           float duration) {
  if (target.bound() && !target.alive()) {
    Log::Error("Tweens.To: the target is already gone");
    return Tween();
  }
  if (!getter || !setter) {
    Log::Error("Tweens.To: a getter and a setter are needed");
    return Tween();
  }
  // A negative duration, say -1, becomes 0, for which the tweener jumps to a value instead of
  // dividing by the duration.
  auto node = std::make_shared<detail::ValueTweener<T>>(std::move(target), std::move(getter),
                                                        std::move(setter), end, std::max(duration, 0.0f));
  Adopt(node);
  return Tween(node);
}

}  // namespace

namespace Tweens {

Tween To(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
  return Make(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween To(TweenTarget target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
         Vector2 end, float duration) {
  return Make(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween To(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
         Vector3 end, float duration) {
  return Make(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Tween To(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration) {
  return Make(std::move(target), std::move(getter), std::move(setter), end, duration);
}

Sequence NewSequence() {
  auto node = std::make_shared<detail::SequenceNode>();
  Adopt(node);
  return Sequence(node);
}

int Kill(const TweenTarget& target, bool complete) {
  // A copy: OnKill and OnComplete callbacks may make or kill tweens.
  const std::vector<std::shared_ptr<detail::TweenNode>> all = State().live;
  int killed = 0;
  for (const auto& node : all) {
    // Unbound targets never compare equal, so passing an empty target kills nothing.
    if (Dropped(node) || !(node->target() == target)) continue;
    if (complete) node->Complete();
    // Complete may already have ended the node, so only one that is still active is killed here;
    // it is counted either way.
    if (node->active) node->Kill(false);
    ++killed;
  }
  return killed;
}

int KillAll() {
  TweenState& s = State();
  std::vector<std::shared_ptr<detail::TweenNode>> all;
  // Emptying the shared list first means that it holds no old node while the loop runs, and no
  // later sweep is needed.
  all.swap(s.live);
  int killed = 0;
  for (const auto& node : all) {
    if (Dropped(node)) continue;
    node->Kill(true);
    ++killed;
  }
  return killed;
}

int ActiveCount() {
  const auto& live = State().live;
  return static_cast<int>(std::count_if(live.begin(), live.end(), [](const auto& n) { return !Dropped(n); }));
}

bool IsTweening(const TweenTarget& target) {
  const auto& live = State().live;
  return std::any_of(live.begin(), live.end(),
                     [&](const auto& n) { return !Dropped(n) && n->target() == target; });
}

}  // namespace Tweens

Tween detail::MissingTweenTarget(std::string_view shortcut) {
  Log::Error("Tweens." + std::string(shortcut) + ": no target");
  return Tween();
}

}  // namespace eng
