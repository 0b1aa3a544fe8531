#pragma once
// The last few output frames of a source or of the mixer, for the spectrum. Written by the
// mixing thread, read by copy under the owner's lock.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/Spectrum.h"

namespace eng {

class SampleHistory {
 public:
  // Enough for the largest spectrum (2 * kMaxSpectrumSize samples per channel).
  static constexpr int kCapacity = 2 * kMaxSpectrumSize;

  SampleHistory();
  void Push(float left, float right);
  // Silence costs nothing once the whole history is silent.
  void PushSilence(int frames);
  // The most recent count samples of channel 0 (left) or 1 (right), oldest first.
  void CopyRecent(int channel, int count, float* out) const;

 private:
  std::vector<float> left_;
  std::vector<float> right_;
  int next_ = 0;
  int silentRun_ = kCapacity;  // trailing frames known to be silent
};

// The spectrum (Spectrum.h) of a history that the mixing thread writes under lock: the lock is held
// only to copy the samples. Answers false and logs for an invalid size or channel.
bool SpectrumOfHistory(const SampleHistory& history, std::mutex& lock, float* out, int size, int channel);

}  // namespace eng
