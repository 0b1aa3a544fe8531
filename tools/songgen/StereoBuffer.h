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
  // Mixes a mono sound in from frame `start` (what runs past the end is cut) with a gain per side,
  // so each caller keeps its own pan law.
  void AddMono(const std::vector<float>& mono, int start, float leftGain, float rightGain) {
    if (start < 0) return;
    const int n = std::min(static_cast<int>(mono.size()), Frames() - start);
    for (int i = 0; i < n; ++i) {
      left[start + i] += mono[i] * leftGain;
      right[start + i] += mono[i] * rightGain;
    }
  }
};

}  // namespace quor::songgen
