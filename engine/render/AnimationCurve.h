#pragma once
// A value over a normalised time: keys joined by straight lines, flat before the first key and
// after the last. No keys reads 0.
#include <vector>

namespace eng {

struct CurveKey {
  float time = 0;
  float value = 0;

  bool operator==(const CurveKey&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time; keys of equal time keep their order (a step).
  explicit AnimationCurve(std::vector<CurveKey> keys);

  static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}, {1, value}}); }
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
  }

  const std::vector<CurveKey>& keys() const { return keys_; }
  void SetKeys(std::vector<CurveKey> keys);
  float Evaluate(float time) const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace eng
