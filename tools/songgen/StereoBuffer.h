#pragma once
// Planar stereo samples at kSampleRate, nominal full scale 1.0.
#include <algorithm>
#include <vector>

namespace quor::songgen {

struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  StereoBuffer() = default;
  explicit StereoBuffer(int frames) : left(frames, 0.0f), right(frames, 0.0f) {}

  int Frames() const { return static_cast<int>(left.size()); }
  void Clear() {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
  }
  // this += source * gain
  void Add(const StereoBuffer& source, float gain) {
    int n = std::min(Frames(), source.Frames());
    for (int i = 0; i < n; ++i) {
      left[i] += source.left[i] * gain;
      right[i] += source.right[i] * gain;
    }
  }
};

}  // namespace quor::songgen
