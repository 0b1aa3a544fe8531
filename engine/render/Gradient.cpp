/*
 * Evaluates colour and alpha as two independent key tracks that share one sampling routine and one
 * mode, then joins them into a single colour. SetKeys sorts both tracks, which the binary search
 * depends on.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/render/ColorMath.h"

namespace eng {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at time t; get reads a key's value, blend mixes two.
template <class Key, class Get, class Mix>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Mix mix) {
  // Needs at least one key, which Evaluate checks first. Past these two tests t lies strictly
  // between the end keys, so next has a neighbour on both sides.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  // Between keys, Fixed takes the later one: with keys at 0 and 0.5, t = 0.2 reads the key at 0.5,
  // while t exactly on a key reads that key.
  if (mode == GradientMode::Fixed) return t == a.time ? get(a) : get(b);
  return mix(get(a), get(b), (t - a.time) / (b.time - a.time));
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::TwoColors(Color start, Color end) {
  return Gradient({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  for (GradientColorKey& k : colorKeys) k.color.a = 1;  // alpha lives in the alpha keys only
  SortByTime(colorKeys);
  SortByTime(alphaKeys);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  // Key times themselves are not clamped: with keys at 0 and 2, time 5 is evaluated at 1, halfway
  // between them.
  const float t = std::clamp(time, 0.0f, 1.0f);
  Color out = Color::White();
  if (!colorKeys_.empty()) {
    out = Sample(
        colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Lerp(a, b, f); });
  }
  out.a = alphaKeys_.empty() ? 1.0f
                             : Sample(
                                   alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; },
                                   [](float a, float b, float f) { return Lerp(a, b, f); });
  return out;
}

}  // namespace eng
