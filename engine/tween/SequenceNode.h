#pragma once
// A sequence: nested tweens and callbacks placed on one timeline, played as one tween with its
// own delay, loops and ease. The ease bends the sequence's time before its children see it.
//
// Children move in timeline order going forward and in reverse order going back, so that of two
// children animating the same value the earlier one's start wins on a rewind. Callbacks fire
// when the timeline passes them going forward in a frame step; jumps (Complete, Restart) and
// backward yoyo cycles skip them.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace eng::detail {

class SequenceNode final : public TweenNode {
 public:
  SequenceNode() { ease = kDefaultSequenceEase; }

  float CycleDuration() const override { return duration_; }
  bool TargetsAlive() const override;
  const TweenTarget& target() const override { return target_; }
  void SetTarget(TweenTarget target) { target_ = std::move(target); }

  // Building, before the sequence first moves. Each logs and does nothing when it cannot.
  void Insert(float at, const std::shared_ptr<TweenNode>& child, std::string_view operation);
  void InsertCallback(float at, std::function<void()> callback, std::string_view operation);
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);
  // Where Append puts the next child, and where Join puts it.
  float end() const { return duration_; }
  float lastInsert() const { return lastInsert_; }

 protected:
  bool Apply(float time, int cycle, GotoMode mode) override;
  bool CrossCycle(int finished, GotoMode mode) override;
  void OnKilled() override;

 private:
  struct Item {
    float at;                          // start on the timeline (a child's own delay included)
    std::shared_ptr<TweenNode> tween;  // or
    std::function<void()> callback;
  };
  // The timeline position before anything of the current cycle has played.
  static constexpr float kNothingPlayed = -1;

  bool CanChange(std::string_view operation) const;
  void Place(Item item);
  float Eased(float time) const;
  bool Forward(float from, float to, GotoMode mode, uint32_t jump);
  bool Backward(float to, GotoMode mode, uint32_t jump);

  std::vector<Item> items_;  // by start, then in the order added
  float duration_ = 0;
  float lastInsert_ = 0;
  float played_ = kNothingPlayed;  // eased timeline position last applied
  TweenTarget target_;
};

}  // namespace eng::detail
