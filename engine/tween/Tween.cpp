/*
 * Turns calls on a weak handle into reads and writes of the tween node behind it. Settings and
 * queries fetch the node through Node, which filters out killed tweens; play controls go through
 * Controllable, which also refuses nested ones. Setters return the handle even when there is no
 * node, so a chain of calls can go on. The movement itself happens in the node.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/kernel/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenNode.h"

namespace eng {

template <class Self>
std::shared_ptr<detail::TweenNode> TweenControls<Self>::Node() const {
  std::shared_ptr<detail::TweenNode> node = static_cast<const Self&>(*this).LockNode();
  // A killed node can still be owned, for example by the sequence that holds it, so a successful
  // lock alone does not mean that the tween lives. The returned pointer keeps the node in
  // existence while the caller works on it.
  return node && node->active ? node : nullptr;
}

template <class Self>
std::shared_ptr<detail::TweenNode> TweenControls<Self>::Controllable(const char* operation) const {
  std::shared_ptr<detail::TweenNode> node = Node();
  if (node && node->sequenced) {
    Log::Error(std::string("Tween.") + operation +
               ": a tween inside a sequence is controlled by the sequence");
    return nullptr;
  }
  return node;
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
  if (auto node = Node()) node->ease = ease;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto node = Node()) {
    node->ease = ease;
    node->overshoot = overshootOrAmplitude;
    node->period = period;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  auto node = Node();
  if (!node) return self();
  // Insert has already added the delay to the child's start on the timeline, so a later change
  // here would not move it.
  if (node->started || node->sequenced)
    Log::Error("Tween.SetDelay: the delay is fixed once the tween has started or is in a sequence");
  else
    node->delay = seconds > 0 ? seconds : 0;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  auto node = Node();
  if (!node) return self();
  // A sequence takes a child's full duration into its own length on insertion; changing the loops
  // afterwards would leave that length wrong.
  if (node->started || node->sequenced) {
    Log::Error("Tween.SetLoops: the loops are fixed once the tween has started or is in a sequence");
    return self();
  }
  // Any negative count becomes -1 and 0 becomes 1, so the node holds either -1 or a positive
  // count.
  node->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  node->loopType = type;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
  if (auto node = Node()) node->autoKill = autoKill;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaledTime) {
  if (auto node = Node()) node->unscaled = unscaledTime;
  return self();
}

// The slot selects which callback member to write. A new callback replaces the old one rather than
// joining it, and an empty function clears the slot, since empty callbacks are skipped when fired.
template <class Self>
Self& TweenControls<Self>::SetCallback(Callback detail::TweenNode::*slot, Callback callback) {
  if (auto node = Node()) (*node).*slot = std::move(callback);
  return self();
}

// The node fires this once in its life, even across restarts, so setting it after the first frame
// step that moved the tween has no effect.
template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
  return SetCallback(&detail::TweenNode::onStart, std::move(callback));
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  return SetCallback(&detail::TweenNode::onUpdate, std::move(callback));
}

template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
  return SetCallback(&detail::TweenNode::onStepComplete, std::move(callback));
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
  return SetCallback(&detail::TweenNode::onComplete, std::move(callback));
}

// A nested tween does not fire this when its sequence is killed, because the sequence kills its
// children quietly.
template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
  return SetCallback(&detail::TweenNode::onKill, std::move(callback));
}

template <class Self>
void TweenControls<Self>::Play() const {
  // A completed tween stays as it is; it takes Restart to make it run again.
  if (auto node = Controllable("Play"); node && !node->complete) node->playing = true;
}

template <class Self>
void TweenControls<Self>::Pause() const {
  if (auto node = Controllable("Pause")) node->playing = false;
}

template <class Self>
void TweenControls<Self>::Restart(bool includeDelay) const {
  if (auto node = Controllable("Restart")) node->Restart(includeDelay);
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
  auto node = Controllable("Kill");
  if (!node) return;
  // Completing may already kill the tween through auto-kill. The Kill below then returns at once,
  // so OnKill fires only once. An endless tween ignores Complete and is killed where it stands.
  if (complete) node->Complete();
  node->Kill(false);
}

template <class Self>
void TweenControls<Self>::Complete() const {
  if (auto node = Controllable("Complete")) node->Complete();
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
  return Node() != nullptr;
}

// For a nested tween this reads the child's own flags, so it can answer true while the sequence
// around it is paused.
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  auto node = Node();
  return node && node->playing && !node->complete;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
  auto node = Node();
  return node && node->complete;
}

template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
  auto node = Node();
  if (!node) return 0;
  return includeLoops ? node->full : node->CyclePosition();
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
  auto node = Node();
  if (!node) return 0;
  // Three cycles of 2 seconds give 6 with loops and 2 without; an endless tween gives infinity
  // with loops.
  return includeLoops ? node->FullDuration() : node->CycleDuration();
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
  auto node = Node();
  return node ? node->CompletedLoops() : 0;
}

template <class Self>
float TweenControls<Self>::Delay() const {
  auto node = Node();
  return node ? node->delay : 0;
}

// The member definitions live in this source file, so other files can link only against the
// instantiations made here. A further handle type needs its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace eng
