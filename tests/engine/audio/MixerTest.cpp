/*
 * Drives a mixer by hand and checks its sample clock, the buffers it renders, its global pause and
 * the spectra read from it and from its sources. Time passes in two ways, Render filling a buffer
 * and Advance taking seconds, and both move the same clock. Sources are built on the mixer, so
 * advancing it also moves their play position and feeds the sound history behind the spectra. A
 * spectrum test therefore has to play and advance before it asks for data.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestSignals.h"
#include "engine/audio/AudioSource.h"
#include "engine/kernel/Log.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;
using eng::Mixer;
using quor::test::kRate;

// Takes the first of equal maxima, so a flat spectrum answers bin 0.
int PeakBin(const std::vector<float>& spectrum) {
  return static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
}

// A spectrum of size bins covers 0 to kRate / 2, so one bin is kRate / (2 * size) wide: 440 Hz at
// size 1024 is 440 * 2048 / 44100 = 20.4, bin 20.
int ExpectedBin(double hz, int size) {
  return static_cast<int>(std::lround(hz * 2 * size / kRate));
}

TEST(Mixer, DspClockCountsRenderedFramesAndCarriesFractions) {
  Mixer mixer;
  std::vector<float> buffer(2 * 512);
  mixer.Render(buffer.data(), 512);
  mixer.Render(buffer.data(), 0);
  EXPECT_EQ(mixer.dspSamples(), 512);
  // A seventh of a second is 6300 frames, but 1.0 / 7 is not exact in binary; the seven calls must
  // still add up to exactly 44100.
  for (int i = 0; i < 7; ++i) mixer.Advance(1.0 / 7);
  EXPECT_EQ(mixer.dspSamples(), 512 + kRate);
  EXPECT_DOUBLE_EQ(mixer.dspTime(), (512.0 + kRate) / kRate);
  // Two half-frame deltas make one frame.
  mixer.Advance(0.5 / kRate);
  EXPECT_EQ(mixer.dspSamples(), 512 + kRate);
  mixer.Advance(0.5 / kRate);
  EXPECT_EQ(mixer.dspSamples(), 512 + kRate + 1);
}

TEST(Mixer, RenderOverwritesTheBuffer) {
  Mixer mixer;
  // Starts non-zero, so a Render that mixed into the buffer or skipped it would show.
  std::vector<float> buffer(2 * 64, 0.7f);
  mixer.Render(buffer.data(), 64);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float v) { return v == 0.0f; }));
}

TEST(Mixer, GlobalPauseSilencesAndHoldsEverySourceWhileTheClockRuns) {
  Mixer mixer;
  AudioSource source(mixer);
  source.SetClip(AudioClip::FromSamples("tone", quor::test::Sine(440.0, 2.0, 0.5f), 1, kRate));
  source.Play();
  mixer.Advance(0.25);
  const double heard = source.time();
  ASSERT_GT(heard, 0.2);

  mixer.SetPause(true);
  EXPECT_TRUE(mixer.paused());
  std::vector<float> buffer(2 * 256, 0.3f);
  mixer.Render(buffer.data(), 256);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float v) { return v == 0.0f; }));
  // Read after Render, which can move the clock too, so the difference below belongs to Advance
  // alone.
  const int64_t clockBefore = mixer.dspSamples();
  mixer.Advance(0.5);
  EXPECT_DOUBLE_EQ(source.time(), heard) << "no source moves while paused";
  EXPECT_TRUE(source.isPlaying()) << "its own play state is left alone";
  EXPECT_EQ(mixer.dspSamples(), clockBefore + kRate / 2);

  mixer.SetPause(false);
  mixer.Advance(0.25);
  EXPECT_NEAR(source.time(), heard + 0.25, 1e-3);
}

// Stereo test tone: 440 Hz on the left, 2000 Hz on the right.
class SpectrumOfWhatPlays : public testing::Test {
 protected:
  void SetUp() override {
    source_.SetClip(
        AudioClip::FromSamples("lr", quor::test::StereoSines(440.0, 2000.0, 2.0, 0.5f), 2, kRate));
    source_.SetLoop(true);
    source_.Play();
    // Half a second is 22050 frames, enough for the largest request below: size 8192 looks back
    // over 16384.
    mixer_.Advance(0.5);
  }

  Mixer mixer_;
  // Declared after mixer_ because it is constructed from it; members are also destroyed in
  // reverse, so the source goes first.
  AudioSource source_{mixer_};
};

TEST_F(SpectrumOfWhatPlays, MixerAndSourceShowEachChannelsTone) {
  for (int size : {64, 256, 1024, 8192}) {
    SCOPED_TRACE(size);
    std::vector<float> spectrum(static_cast<size_t>(size));
    ASSERT_TRUE(mixer_.GetSpectrumData(spectrum.data(), size, 0));
    EXPECT_EQ(PeakBin(spectrum), ExpectedBin(440.0, size));
    ASSERT_TRUE(mixer_.GetSpectrumData(spectrum.data(), size, 1));
    EXPECT_EQ(PeakBin(spectrum), ExpectedBin(2000.0, size));
    ASSERT_TRUE(source_.GetSpectrumData(spectrum.data(), size, 1));
    EXPECT_EQ(PeakBin(spectrum), ExpectedBin(2000.0, size));
  }
}

TEST_F(SpectrumOfWhatPlays, FollowsTheSoundAsItChanges) {
  AudioSource other(mixer_);
  // At 0.9 against 0.5 this tone outweighs the first source in the mix.
  other.SetClip(quor::test::MonoClip("hi", quor::test::Sine(6000.0, 1.0, 0.9f)));
  other.Play();
  mixer_.Advance(0.1);
  std::vector<float> spectrum(1024);
  ASSERT_TRUE(mixer_.GetSpectrumData(spectrum.data(), 1024, 1));
  EXPECT_EQ(PeakBin(spectrum), ExpectedBin(6000.0, 1024));
  // The first source alone still shows its own tone.
  ASSERT_TRUE(source_.GetSpectrumData(spectrum.data(), 1024, 1));
  EXPECT_EQ(PeakBin(spectrum), ExpectedBin(2000.0, 1024));

  // Once a stopped source's last sound has left the history, its spectrum is flat zero.
  source_.Stop();
  other.Stop();
  mixer_.Advance(0.5);
  ASSERT_TRUE(source_.GetSpectrumData(spectrum.data(), 1024, 0));
  EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f);
  ASSERT_TRUE(mixer_.GetSpectrumData(spectrum.data(), 1024, 0));
  EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f);
}

TEST_F(SpectrumOfWhatPlays, BadRequestsLeaveTheOutputAlone) {
  // No magnitude is negative, so -1 surviving proves that nothing was written.
  std::vector<float> spectrum(256, -1.0f);
  eng::LogCapture log;
  EXPECT_FALSE(mixer_.GetSpectrumData(spectrum.data(), 100, 0));
  EXPECT_FALSE(source_.GetSpectrumData(spectrum.data(), 256, 2));
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "spectrum"), 2);
  EXPECT_TRUE(std::all_of(spectrum.begin(), spectrum.end(), [](float v) { return v == -1.0f; }));
}

}  // namespace
