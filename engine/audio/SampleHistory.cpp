/*
 * Keeps the newest frames of both channels in two rings that share one write index, and copies
 * them out in time order for a spectrum. Once every slot is known to be zero, further silence is
 * skipped without moving the index.
 */
#include "engine/audio/SampleHistory.h"

#include <algorithm>
#include <vector>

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
  // next_ is also the oldest slot. Adding kCapacity keeps the index from going negative: next_ 3
  // and count 10 start at kCapacity - 7.
  int at = (next_ - count + kCapacity) % kCapacity;
  for (int i = 0; i < count; ++i) {
    out[i] = samples[static_cast<size_t>(at)];
    at = (at + 1) % kCapacity;
  }
}

bool SpectrumOfHistory(const SampleHistory& history, std::mutex& lock, float* out, int size, int channel) {
  if (!IsValidSpectrumRequest(size, channel)) return false;
  std::vector<float> recent(static_cast<size_t>(2 * size));
  {
    std::lock_guard guard(lock);
    history.CopyRecent(channel, 2 * size, recent.data());
  }
  ComputeSpectrum(recent.data(), size, out);
  return true;
}

}  // namespace eng
