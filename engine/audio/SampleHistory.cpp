#include "engine/audio/SampleHistory.h"

#include <algorithm>

namespace eng {

SampleHistory::SampleHistory() : left_(kCapacity, 0.0f), right_(kCapacity, 0.0f) {}

void SampleHistory::Push(float left, float right) {
  left_[static_cast<size_t>(next_)] = left;
  right_[static_cast<size_t>(next_)] = right;
  next_ = (next_ + 1) % kCapacity;
  silentRun_ = (left == 0.0f && right == 0.0f) ? std::min(silentRun_ + 1, kCapacity) : 0;
}

void SampleHistory::PushSilence(int frames) {
  for (int i = 0; i < frames && silentRun_ < kCapacity; ++i) Push(0.0f, 0.0f);
}

void SampleHistory::CopyRecent(int channel, int count, float* out) const {
  const std::vector<float>& samples = channel == 0 ? left_ : right_;
  count = std::min(count, kCapacity);
  int at = (next_ - count + kCapacity) % kCapacity;
  for (int i = 0; i < count; ++i) {
    out[i] = samples[static_cast<size_t>(at)];
    at = (at + 1) % kCapacity;
  }
}

}  // namespace eng
