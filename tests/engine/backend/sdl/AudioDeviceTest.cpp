// The sound device path on SDL's dummy audio driver (CTest sets it), which takes buffers at the
// pace of a real card without one.
#include "engine/backend/sdl/AudioDevice.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace eng::test {
namespace {

constexpr int kClipRate = 48000;  // not the output rate: the mixer resamples on the way
constexpr int kBuffersToWaitFor = 40;
// The device is given a generous while to take them; the checks are on samples, not on time.
constexpr int kPollLimit = 5000;
constexpr double kTolerance = 0.005;

std::shared_ptr<AudioClip> Tone(double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kClipRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        0.25f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / kClipRate));
  return AudioClip::FromSamples("tone", std::move(samples), 1, kClipRate);
}

TEST(AudioDeviceTest, SourcePositionFollowsTheSamplesTheDeviceTook) {
  Mixer mixer;
  AudioDevice device(mixer);
  if (!device.ok()) GTEST_SKIP() << device.error();
  EXPECT_LE(device.bufferFrames(), AudioDevice::kMaxBufferFrames);
  AudioSource source(mixer);
  source.SetClip(Tone(30));

  device.Lock();
  const int64_t atPlay = device.framesConsumed();
  source.Play();
  device.Unlock();
  device.Start();
  const int64_t wanted = int64_t{kBuffersToWaitFor} * device.bufferFrames();
  for (int i = 0; i < kPollLimit && device.framesConsumed() - atPlay < wanted; ++i) SDL_Delay(1);

  device.Lock();
  const double position = source.time();
  const int64_t consumed = device.framesConsumed();
  const double dsp = mixer.dspTime();
  device.Unlock();
  ASSERT_GE(consumed - atPlay, wanted) << "the " << device.driver() << " device took too few buffers";
  const double heard = static_cast<double>(consumed - atPlay) / Mixer::kOutputRate;
  std::printf("driver %s, buffer %d frames: position %.6f s, consumed %.6f s, apart %.3f ms\n",
              device.driver().c_str(), device.bufferFrames(), position, heard, (position - heard) * 1000);
  EXPECT_NEAR(position, heard, kTolerance);
  EXPECT_DOUBLE_EQ(dsp, static_cast<double>(consumed) / Mixer::kOutputRate);
  EXPECT_TRUE(source.isPlaying());
}

TEST(AudioDeviceTest, BufferSizeStaysSmall) {
  Mixer mixer;
  AudioDevice device(mixer, 100000);
  if (!device.ok()) GTEST_SKIP() << device.error();
  EXPECT_EQ(device.bufferFrames(), AudioDevice::kMaxBufferFrames);
}

}  // namespace
}  // namespace eng::test
