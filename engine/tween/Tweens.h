#pragma once
// The tween module: makes tweens and sequences and steps them once per frame, in the frame's
// tween phase (after routines, before LateUpdate). Tweens run in game time unless SetUpdate(true)
// asks for real time; they keep running on inactive objects and stop, quietly, when their target
// is destroyed. A tween made before a frame's tween step moves in that step; one made during the
// step (from a callback) starts in the next frame.
//
//   Tweens::To(this, [this] { return level_; }, [this](float v) { level_ = v; }, 1.0f, 0.4f)
//       .SetEase(Ease::Linear)
//       .OnComplete([this] { Done(); });
//
// Shortcuts for boxes, graphics, canvas groups and materials are in TweenShortcuts.h.
#include <functional>
#include <string_view>

#include "engine/kernel/Color.h"
#include "engine/kernel/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace eng::Tweens {

// A value from wherever the getter finds it when the tween starts, to end, over duration seconds.
// The getter and setter are called only while the target is alive; with no target the caller
// keeps what they touch alive, or kills the tween first.
Tween To(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(TweenTarget target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
         Vector2 end, float duration);
Tween To(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
         Vector3 end, float duration);
Tween To(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration);

// An empty sequence, playing; fill it before the next frame step or pause it.
Sequence NewSequence();

// Kills every tween and sequence whose target this is (nested tweens belong to their sequence);
// with complete they first jump to their ends. Answers how many were killed.
int Kill(const TweenTarget& target, bool complete = false);
// Drops every tween at once, without callbacks: a clean slate for tests and resets.
int KillAll();

// Live tweens and sequences (nested ones not counted), and those of one target.
int ActiveCount();
bool IsTweening(const TweenTarget& target);

}  // namespace eng::Tweens

namespace eng::detail {
// Logs a shortcut called without a target and answers the empty tween.
Tween MissingTweenTarget(std::string_view shortcut);
}  // namespace eng::detail
