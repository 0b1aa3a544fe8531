/*
 * Evaluates a piecewise linear curve by binary search, which relies on SetKeys, also used by the
 * constructor, having sorted the keys.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>

#include "engine/render/ColorMath.h"

namespace eng {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) {
  SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<CurveKey> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key later than time; the one before it is at or before time.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  // The divisor is above zero even with duplicate times, because b is strictly later than time.
  // With keys (0, 0), (0.5, 1), (0.5, 3), (1, 3), time 0.5 picks the second 0.5 key and gives 3.
  return Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace eng
