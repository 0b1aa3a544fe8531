#pragma once
// Handles to tweens and sequences. A handle is weak and cheap to copy: once its tween is killed
// (by Kill, by finishing with auto-kill on, or because its target went away) every operation on it
// does nothing and every query answers false or 0. Made by the factories in Tweens.h.
//
// A tween plays from the frame step after it is made, in game time (scaled by the time scale),
// with ease OutQuad, no delay, one loop, and kills itself when it completes.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace eng {

namespace detail {
class TweenNode;
}

// The settings, controls and queries shared by Tween and Sequence; setters chain.
template <class Self>
class TweenControls {
 public:
  Self& SetEase(Ease ease);
  // overshootOrAmplitude shapes Back and Elastic curves; period (0: the default) shapes Elastic.
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  // Seconds before the first cycle; not repeated by loops. Fixed once it has started.
  Self& SetDelay(float seconds);
  // Number of cycles, -1 for ever. Fixed once it has started.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Off: it stays alive after completing, for Restart.
  Self& SetAutoKill(bool autoKill = true);
  // On: it runs in real time, unaffected by the time scale.
  Self& SetUpdate(bool unscaledTime);

  // OnStart fires once, when it first moves after its delay. OnUpdate after every move.
  // OnStepComplete after each cycle. OnComplete when the last cycle ends. OnKill when it is killed
  // (not when it stops because its target went away).
  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnStepComplete(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);

  void Play() const;
  void Pause() const;
  // Back to the start values, from the start of its delay unless includeDelay is false, playing.
  void Restart(bool includeDelay = true) const;
  // With complete, it first jumps to its end (OnComplete fires). Value left where it is otherwise.
  void Kill(bool complete = false) const;
  // Jumps to the end of its last cycle; endless tweens cannot complete.
  void Complete() const;

  bool IsActive() const;
  // Active, not paused and not completed (waiting out its delay counts as playing).
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, delay excluded: of all cycles, or of the current one.
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  float Delay() const;

 protected:
  TweenControls() = default;

 private:
  // The live node, or null; also refuses (with a log line) controls of a nested tween.
  std::shared_ptr<detail::TweenNode> Node() const;
  std::shared_ptr<detail::TweenNode> Controllable(const char* operation) const;
  using Callback = std::function<void()>;
  Self& SetCallback(Callback detail::TweenNode::*slot, Callback callback);
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  // Used by the tween module to hand out its tweens.
  explicit Tween(const std::shared_ptr<detail::TweenNode>& node) : node_(node) {}

  std::shared_ptr<detail::TweenNode> LockNode() const { return node_.lock(); }

 private:
  std::weak_ptr<detail::TweenNode> node_;
};

extern template class TweenControls<Tween>;

}  // namespace eng
