/*
 * Forwards the building calls of a sequence handle to the node behind it. Each one goes through
 * Build; when that finds no usable node the call changes nothing but still returns the handle, so
 * a chain of calls carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/kernel/Log.h"
#include "engine/tween/SequenceNode.h"

namespace eng {

// Held weakly: a handle does not keep its sequence alive.
Sequence::Sequence(const std::shared_ptr<detail::SequenceNode>& node) : node_(node) {}

std::shared_ptr<detail::TweenNode> Sequence::LockNode() const {
  return node_.lock();
}

std::shared_ptr<detail::SequenceNode> Sequence::Build() const {
  std::shared_ptr<detail::SequenceNode> node = node_.lock();
  // A killed node may still be held elsewhere, so a successful lock is not enough.
  if (!node || !node->active) {
    Log::Error("Sequence: building a sequence that was killed or never made");
    return nullptr;
  }
  return node;
}

Sequence& Sequence::Append(const Tween& tween) {
  // The end is read at each call, so chained appends follow one another.
  if (auto node = Build()) node->Insert(node->end(), tween.LockNode(), "Append");
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto node = Build()) node->Insert(node->lastInsert(), tween.LockNode(), "Join");
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (auto node = Build()) node->Insert(at, tween.LockNode(), "Insert");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto node = Build()) node->InsertCallback(node->end(), std::move(callback), "AppendCallback");
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (auto node = Build()) node->InsertCallback(at, std::move(callback), "InsertCallback");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto node = Build()) node->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto node = Build()) node->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::SetTarget(TweenTarget target) {
  if (auto node = Build()) node->SetTarget(std::move(target));
  return *this;
}

}  // namespace eng
