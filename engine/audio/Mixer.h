#pragma once
// Mixes every playing source into 44.1 kHz stereo and keeps the DSP clock: the seconds of output
// rendered so far. Sources move only by the samples the mixer renders for them, so their position
// is the position of what was heard, never a frame-clock estimate.
//
// Threading rule:
//   - Exactly one backend drives a mixer: the device backend calls Render from its audio thread,
//     or the headless backend calls Advance from the frame loop. Never both.
//   - Everything else (AudioSource and Mixer queries, spectrum, registration) is main-thread API.
//   - Render holds the mixer's lock for one buffer and each source's lock while it mixes that
//     source; main-thread calls take one source's lock for a few field writes (or the mixer's to
//     copy its history), so neither side waits longer than one source's share of a buffer.
//   - Lock order is mixer, then source. Main-thread code never holds a source lock while asking
//     for the mixer's; the DSP clock is an atomic so that scheduling needs no mixer lock.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/SampleHistory.h"

namespace eng {

class AudioSource;

class Mixer {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kOutputChannels = 2;

  // The process's mixer, which the backends drive. Tests make their own.
  static Mixer& Main();

  Mixer();
  // Sources still registered are detached: they keep their settings and play nowhere.
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Overwrites frames stereo frames with the mix and advances every source and the DSP clock by
  // exactly that many frames.
  void Render(float* interleavedStereo, int frames);
  // Renders seconds of output into a scratch buffer. Fractions of a frame carry over to the next
  // call, so many small deltas add up to the same frames as one large one.
  void Advance(double seconds);

  // The DSP clock in seconds, and in output frames.
  double dspTime() const { return static_cast<double>(dspSamples()) / kOutputRate; }
  int64_t dspSamples() const { return dspSamples_.load(std::memory_order_acquire); }

  // Spectrum of the mixed output (see Spectrum.h); channel 0 is left, 1 right. Answers false and
  // logs for an invalid size or channel, leaving out untouched.
  bool GetSpectrumData(float* out, int size, int channel) const;

  int sourceCount() const;

  // The listener-wide pause (a full-screen ad, say): while set, the output is silence and no source
  // moves, so every source picks up where it was heard last. Separate from each source's own pause.
  // The DSP clock keeps running, as a sound card does.
  void SetPause(bool paused) { paused_.store(paused, std::memory_order_release); }
  bool paused() const { return paused_.load(std::memory_order_acquire); }

 private:
  friend class AudioSource;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

  mutable std::mutex mutex_;
  std::vector<AudioSource*> sources_;
  SampleHistory history_;
  std::atomic<int64_t> dspSamples_{0};
  std::atomic<bool> paused_{false};
  // Advance only (frame loop thread).
  double pendingFrames_ = 0;
  std::vector<float> scratch_;
};

}  // namespace eng
