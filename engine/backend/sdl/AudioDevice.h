#pragma once
// The sound card, fed by a mixer from SDL's audio thread: every buffer the device asks for is
// rendered by Mixer::Render, so the sources' positions are the samples the device has taken.
// 44.1 kHz stereo floats in small buffers; SDL converts if the card wants something else.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/audio/Mixer.h"

namespace eng {

class AudioDevice {
 public:
  // 512 frames is 11.6 ms at 44.1 kHz: short enough that a tap's sound follows the tap.
  static constexpr int kDefaultBufferFrames = 512;
  static constexpr int kMinBufferFrames = 64;
  static constexpr int kMaxBufferFrames = 1024;

  // Opens the default output, paused; check ok(). The buffer size is clamped to the range above.
  explicit AudioDevice(Mixer& mixer = Mixer::Main(), int bufferFrames = kDefaultBufferFrames);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool ok() const { return device_ != 0; }
  const std::string& error() const { return error_; }
  const std::string& driver() const { return driver_; }
  int bufferFrames() const { return bufferFrames_; }

  void Start() { SetPaused(false); }
  void SetPaused(bool paused);

  // Output frames the device has taken since it opened.
  int64_t framesConsumed() const { return framesConsumed_.load(std::memory_order_acquire); }

  // Holds the audio thread between two buffers, so that positions and counts read together agree.
  void Lock();
  void Unlock();

 private:
  static void Feed(void* self, uint8_t* stream, int bytes);

  Mixer& mixer_;
  uint32_t device_ = 0;
  int bufferFrames_ = 0;
  bool audioStarted_ = false;
  std::string error_;
  std::string driver_;
  std::atomic<int64_t> framesConsumed_{0};
};

}  // namespace eng
