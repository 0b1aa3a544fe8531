/*
 * Sums the registered sources into a stereo buffer, limits the result, records it for the spectrum
 * and moves the DSP clock. Advance reaches the same Render in slices, for running without a
 * device. The source list and the history share one mutex, while the clock and the pause flag are
 * atomics.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace eng {
namespace {

// Advance renders in slices of this many frames so its scratch buffer stays small.
constexpr int kAdvanceSliceFrames = 1024;

}  // namespace

Mixer& Mixer::Main() {
  static Mixer mixer;
  return mixer;
}

Mixer::Mixer() : scratch_(static_cast<size_t>(kAdvanceSliceFrames) * kOutputChannels) {}

Mixer::~Mixer() {
  std::lock_guard lock(mutex_);
  for (AudioSource* source : sources_) source->Detach();
}

void Mixer::Register(AudioSource* source) {
  std::lock_guard lock(mutex_);
  sources_.push_back(source);
}

void Mixer::Unregister(AudioSource* source) {
  std::lock_guard lock(mutex_);
  std::erase(sources_, source);
}

int Mixer::sourceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sources_.size());
}

void Mixer::Render(float* interleavedStereo, int frames) {
  if (frames <= 0) return;
  // Sources add to what the buffer holds, so it has to start at zero; under pause these zeros are
  // the output.
  std::fill(interleavedStereo, interleavedStereo + static_cast<ptrdiff_t>(frames) * kOutputChannels, 0.0f);
  std::lock_guard lock(mutex_);
  const int64_t start = dspSamples_.load(std::memory_order_relaxed);
  if (!paused())
    for (AudioSource* source : sources_) source->MixInto(interleavedStereo, frames, start);
  for (int n = 0; n < frames; ++n) {
    float& left = interleavedStereo[2 * n];
    float& right = interleavedStereo[2 * n + 1];
    // Hard limit: sources add up, the device takes [-1, 1].
    left = std::clamp(left, -1.0f, 1.0f);
    right = std::clamp(right, -1.0f, 1.0f);
    // Pushed after the clamp, so the spectrum sees the limited signal, and silence during a pause.
    history_.Push(left, right);
  }
  // Stored last, so the clock passes a buffer only once it is fully mixed.
  dspSamples_.store(start + frames, std::memory_order_release);
}

void Mixer::Advance(double seconds) {
  // Written as a negated test so that NaN is turned away along with zero and negatives.
  if (!(seconds > 0)) return;
  pendingFrames_ += seconds * kOutputRate;
  auto frames = static_cast<int64_t>(std::floor(pendingFrames_));
  // Keeps the fraction: steps of 1/144 s are 306.25 frames each, so three calls render 306 and the
  // fourth 307.
  pendingFrames_ -= static_cast<double>(frames);
  while (frames > 0) {
    const int slice = static_cast<int>(std::min<int64_t>(frames, kAdvanceSliceFrames));
    Render(scratch_.data(), slice);
    frames -= slice;
  }
}

bool Mixer::GetSpectrumData(float* out, int size, int channel) const {
  return SpectrumOfHistory(history_, mutex_, out, size, channel);
}

}  // namespace eng
