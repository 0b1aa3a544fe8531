/*
 * Exercises AudioSource through the Mixer that plays it. A test gives the source a clip and starts
 * it, moves time on by rendering frames or by advancing the mixer without output, and checks the
 * samples and the position the source reports. With a ramp as the clip, an output sample tells
 * which clip frame it came from. Scheduled starts and ends are measured on the mixer's own clock,
 * which moves with Render and Advance and not with real time.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

#include "TestSignals.h"
#include "engine/audio/Mixer.h"
#include "engine/kernel/Log.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;
using eng::Mixer;
using quor::test::kRate;

// A power of two, so n * kStep is exact in a float for the clip lengths used here and samples can
// be compared for equality.
constexpr float kStep = 1.0f / 65536;

// A mixer of its own per test, and a ramp clip whose every sample tells where it came from (below
// 1.0, where the mix is limited, up to 65536 frames).
class SourceTest : public testing::Test {
 protected:
  std::shared_ptr<AudioClip> RampClip(int64_t frames, int rate = kRate) {
    return quor::test::MonoClip("ramp", quor::test::Ramp(frames, kStep), rate);
  }
  // Renders frames and answers the left channel.
  std::vector<float> Render(int frames) {
    // The mix is interleaved stereo, two floats to a frame, so the left channel sits at the even
    // indexes.
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer_.Render(out.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n) left[static_cast<size_t>(n)] = out[2 * static_cast<size_t>(n)];
    return left;
  }
  // Index of the first non-silent frame, or -1.
  static int FirstSound(const std::vector<float>& samples, float above = 0.0f) {
    // Goes by magnitude, so negative samples count as sound. A ramp's own first sample is 0 and
    // passes for silence.
    for (size_t n = 0; n < samples.size(); ++n)
      if (std::fabs(samples[n]) > above) return static_cast<int>(n);
    return -1;
  }

  Mixer mixer_;
  // Takes mixer_ by reference, so it has to be declared after it; it is also destroyed first.
  AudioSource source_{mixer_};
};

TEST_F(SourceTest, PositionIsExactlyTheSamplesRendered) {
  source_.SetClip(RampClip(kRate));
  source_.Play();
  int64_t rendered = 0;
  // The sizes add up to 5646 frames, well inside the clip. A frame lost or repeated where two
  // buffers meet would show in the samples and in the position.
  for (int frames : {1, 37, 512, 1000, 4096}) {
    const std::vector<float> out = Render(frames);
    for (int n = 0; n < frames; ++n) ASSERT_EQ(out[static_cast<size_t>(n)], (rendered + n) * kStep);
    rendered += frames;
    EXPECT_EQ(source_.timeSamples(), rendered);
    EXPECT_EQ(source_.time(), static_cast<double>(rendered) / kRate);
  }
  EXPECT_EQ(mixer_.dspSamples(), rendered);
}

TEST_F(SourceTest, HeadlessAdvanceMovesByTheDeltaWithoutDrift) {
  source_.SetClip(RampClip(10 * kRate));
  source_.Play();
  // Sixty steps of 1/60 second are 735 frames each at 44100 Hz and must add up to exactly one
  // second.
  for (int frame = 0; frame < 60; ++frame) mixer_.Advance(1.0 / 60);
  EXPECT_EQ(source_.timeSamples(), kRate);
  // Deltas that are no whole number of samples carry their fractions over.
  for (int frame = 0; frame < 100; ++frame) mixer_.Advance(0.0123);
  // One step of 0.0123 seconds is 542.43 frames. Dropping the fraction each time would lose about
  // 43 frames over 100 steps, far more than the one frame allowed here.
  EXPECT_NEAR(source_.time(), 1.0 + 1.23, 1.0 / kRate);
  EXPECT_EQ(mixer_.dspSamples(), source_.timeSamples());
  mixer_.Advance(-1.0);
  mixer_.Advance(0.0);
  EXPECT_EQ(mixer_.dspSamples(), source_.timeSamples());
}

TEST_F(SourceTest, ANonLoopingSourceStopsAtItsEndAndReadsZero) {
  source_.SetClip(RampClip(1000));
  source_.Play();
  std::vector<float> out = Render(999);
  EXPECT_TRUE(source_.isPlaying());
  EXPECT_EQ(source_.timeSamples(), 999);
  out = Render(501);
  // The first of these 501 frames is the clip's last one, number 999. The other 500 are silence,
  // and reaching the end has rewound the position to 0.
  EXPECT_EQ(out[0], 999 * kStep);
  EXPECT_EQ(FirstSound({out.begin() + 1, out.end()}), -1);
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_EQ(source_.time(), 0.0);

  // Ending exactly on a buffer boundary stops it too, without another render.
  source_.Play();
  Render(1000);
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_EQ(source_.timeSamples(), 0);
}

TEST_F(SourceTest, ALoopingSourceWraps) {
  source_.SetClip(RampClip(1000));
  source_.SetLoop(true);
  source_.Play();
  const std::vector<float> out = Render(2500);
  // Output frame 1000 is clip frame 0 again, with no gap. 2500 frames make two full passes and 500
  // frames of a third, which is the position checked below.
  for (int n = 0; n < 2500; ++n) ASSERT_EQ(out[static_cast<size_t>(n)], (n % 1000) * kStep) << n;
  EXPECT_TRUE(source_.isPlaying());
  EXPECT_EQ(source_.timeSamples(), 500);
}

TEST_F(SourceTest, PauseKeepsThePositionAndUnPauseResumes) {
  source_.SetClip(RampClip(kRate));
  source_.Play();
  Render(300);
  source_.Pause();
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_TRUE(source_.isPaused());
  EXPECT_EQ(FirstSound(Render(700)), -1);
  EXPECT_EQ(source_.timeSamples(), 300);
  source_.UnPause();
  EXPECT_TRUE(source_.isPlaying());
  // The 700 frames rendered during the pause did not count: the next sample is clip frame 300, not
  // 1000.
  EXPECT_EQ(Render(1)[0], 300 * kStep);

  // Pause means nothing to a stopped source; UnPause does not start one.
  source_.Stop();
  source_.Pause();
  EXPECT_FALSE(source_.isPaused());
  source_.UnPause();
  EXPECT_FALSE(source_.isPlaying());
}

TEST_F(SourceTest, StopRewindsAndPlayStartsFromTheSetTime) {
  source_.SetClip(RampClip(kRate));
  source_.Play();
  Render(500);
  source_.Stop();
  EXPECT_EQ(source_.time(), 0.0);
  EXPECT_EQ(FirstSound(Render(100)), -1);

  // A seek on a stopped source is kept, and the next Play starts there and not at 0.
  source_.SetTime(0.5);
  EXPECT_EQ(source_.timeSamples(), kRate / 2);
  source_.Play();
  EXPECT_EQ(Render(1)[0], (kRate / 2) * kStep);
  // Seeking while playing moves what plays next.
  source_.SetTimeSamples(100);
  EXPECT_EQ(Render(1)[0], 100 * kStep);
  EXPECT_EQ(source_.timeSamples(), 101);
}

TEST_F(SourceTest, SeeksAreClampedToTheClip) {
  source_.SetClip(RampClip(1000));
  source_.SetTime(-3.0);
  EXPECT_EQ(source_.timeSamples(), 0);
  source_.SetTime(99.0);
  // The time is cut to 1000, one past the last frame 999. That is a valid position with no sample
  // behind it, so playing from there ends in the next render and rewinds.
  EXPECT_EQ(source_.timeSamples(), 1000);
  source_.Play();
  EXPECT_EQ(FirstSound(Render(10)), -1);
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_EQ(source_.timeSamples(), 0);

  // A looping source seeked to its very end goes on from the start.
  source_.SetLoop(true);
  source_.SetTimeSamples(1000);
  source_.Play();
  // Clip frame 0 is silent in a ramp, so the second output frame is the first one that can prove
  // the wrap.
  EXPECT_EQ(Render(2)[1], 1 * kStep);
}

TEST_F(SourceTest, PlayDelayedStartsOnTheDspClock) {
  source_.SetClip(RampClip(kRate));
  // Moves the clock off zero first. If the delay counted from the clock's zero, the source would
  // start 1000 frames early and the last position would be 1000 too high.
  Render(1000);
  source_.PlayDelayed(0.5);
  // A source that is still waiting for its start already counts as playing.
  EXPECT_TRUE(source_.isPlaying());
  mixer_.Advance(0.25);
  EXPECT_EQ(source_.timeSamples(), 0);
  mixer_.Advance(0.75);
  EXPECT_EQ(source_.timeSamples(), kRate / 2);
}

TEST_F(SourceTest, ScheduledStartAndEndAreExactToTheSample) {
  source_.SetClip(RampClip(kRate));
  // The clock stands at 0, so the start falls on output frame 300 and the end on 800. Clip frame
  // 499 is heard at output 799, and clip frame 500 is not heard.
  source_.PlayScheduled(300.0 / kRate);
  source_.SetScheduledEndTime(800.0 / kRate);
  const std::vector<float> out = Render(1000);
  EXPECT_EQ(out[299], 0.0f);
  EXPECT_EQ(out[300], 0.0f);  // the ramp's first sample is 0
  EXPECT_EQ(out[301], 1 * kStep);
  EXPECT_EQ(out[799], 499 * kStep);
  EXPECT_EQ(FirstSound({out.begin() + 800, out.end()}), -1);
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_EQ(source_.time(), 0.0);

  // An end already passed stops the next render; Stop forgets it, so the next Play runs on.
  source_.Play();
  // The clock already stands at 1000 frames and this time is about frame 44, so it lies in the
  // past.
  source_.SetScheduledEndTime(0.001);
  Render(10);
  EXPECT_FALSE(source_.isPlaying());
  source_.Play();
  Render(kRate / 2);
  EXPECT_TRUE(source_.isPlaying());
}

TEST_F(SourceTest, PlayCancelsAPendingScheduledStart) {
  source_.SetClip(RampClip(kRate));
  source_.PlayScheduled(10.0);
  source_.Play();
  // If the start ten seconds ahead still held, these frames would be silent. The third one is
  // checked because it carries clip frame 2.
  EXPECT_EQ(Render(3)[2], 2 * kStep);
}

// The clip's own sample rate, and its length counted in frames of that rate.
struct RateCase {
  int rate;
  int64_t clipFrames;
};

// SourceTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ResampleTest : public SourceTest, public testing::WithParamInterface<RateCase> {};

TEST_P(ResampleTest, PlaysForTheClipsLengthAndInterpolatesLinearly) {
  const RateCase c = GetParam();
  source_.SetClip(RampClip(c.clipFrames, c.rate));
  source_.Play();
  // The last output frame is the one whose clip position is still inside the clip.
  const int64_t outputFrames = (c.clipFrames * Mixer::kOutputRate + c.rate - 1) / c.rate;
  // The length above is rounded up: 32001 frames at 32000 Hz last 44101.4 output frames, so 44102
  // are needed. One fewer is rendered here, which must leave the source playing, and the single
  // frame at the end must stop it.
  const std::vector<float> out = Render(static_cast<int>(outputFrames) - 1);
  EXPECT_TRUE(source_.isPlaying());
  // A ramp survives linear interpolation exactly: output n is the ramp at n * rate / 44100.
  for (size_t n = 0; n < out.size(); n += 97) {
    // At 22050 Hz, output frame 97 falls on clip position 48.5, halfway between two clip frames.
    const double position = static_cast<double>(n) * c.rate / Mixer::kOutputRate;
    // Past the last clip frame there is no next one to interpolate towards, so the ramp formula no
    // longer applies.
    if (position >= static_cast<double>(c.clipFrames - 1)) break;
    ASSERT_NEAR(out[n], position * kStep, 1e-5) << n;
  }
  Render(1);
  EXPECT_FALSE(source_.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Rates, ResampleTest,
                         testing::Values(RateCase{22050, 22050}, RateCase{48000, 48000},
                                         RateCase{11025, 1234}, RateCase{32000, 32001},
                                         RateCase{96000, 60000}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                           return std::to_string(info.param.rate) + "Hz";
                         });

TEST_F(SourceTest, ResampledPositionStaysExact) {
  source_.SetClip(RampClip(10 * 48000, 48000));
  source_.Play();
  mixer_.Advance(3.0);
  // The position counts clip frames, not output frames: three seconds are 144000 at 48000 Hz,
  // while the mixer's clock moves 132300.
  EXPECT_EQ(source_.timeSamples(), 3 * 48000);
  EXPECT_DOUBLE_EQ(source_.time(), 3.0);
}

TEST_F(SourceTest, VolumeScalesAndMuteSilencesButKeepsTime) {
  source_.SetClip(quor::test::MonoClip("dc", std::vector<float>(kRate, 0.5f)));
  source_.SetVolume(0.5f);
  source_.Play();
  EXPECT_EQ(Render(1)[0], 0.25f);
  source_.SetVolume(7.0f);
  // A volume above 1 is cut to 1 when it is set.
  EXPECT_EQ(source_.volume(), 1.0f);
  source_.SetMute(true);
  EXPECT_EQ(FirstSound(Render(100)), -1);
  // Muted frames still pass: the one heard before and the 100 silent ones make 101.
  EXPECT_EQ(source_.timeSamples(), 101);
}

TEST_F(SourceTest, StereoClipsKeepTheirSidesAndMonoFeedsBoth) {
  source_.SetClip(AudioClip::FromSamples("lr", {0.25f, -0.5f, 0.25f, -0.5f}, 2, kRate));
  AudioSource mono(mixer_);
  mono.SetClip(quor::test::MonoClip("m", {0.125f, 0.125f}));
  source_.Play();
  mono.Play();
  // Both channels are needed here, so the mixer is called directly. The mono sample is added to
  // each side: 0.25 + 0.125 is 0.375 on the left, -0.5 + 0.125 is -0.375 on the right.
  std::vector<float> out(4);
  mixer_.Render(out.data(), 2);
  EXPECT_EQ(out[0], 0.375f);
  EXPECT_EQ(out[1], -0.375f);
}

TEST_F(SourceTest, SourcesAddUpAndTheMixIsLimited) {
  source_.SetClip(quor::test::MonoClip("a", std::vector<float>(10, 0.75f)));
  AudioSource other(mixer_);
  other.SetClip(quor::test::MonoClip("b", std::vector<float>(10, 0.75f)));
  source_.Play();
  other.Play();
  // 0.75 + 0.75 would be 1.5 and is held at 1.0. With the second source at volume 0.25 the sum is
  // 0.75 + 0.1875 = 0.9375, which is under the limit and comes through unchanged.
  EXPECT_EQ(Render(1)[0], 1.0f);
  other.SetVolume(0.25f);
  EXPECT_EQ(Render(1)[0], 0.9375f);
}

TEST_F(SourceTest, ANewClipStopsAndRewindsButTheSameClipChangesNothing) {
  auto clip = RampClip(kRate);
  source_.SetClip(clip);
  source_.Play();
  Render(100);
  source_.SetClip(clip);
  EXPECT_TRUE(source_.isPlaying());
  EXPECT_EQ(source_.timeSamples(), 100);
  // The samples are equal to those of the old clip, but it is another object and so counts as a
  // new clip.
  source_.SetClip(RampClip(kRate));
  EXPECT_FALSE(source_.isPlaying());
  EXPECT_EQ(source_.timeSamples(), 0);
}

TEST_F(SourceTest, WithoutAClipEverythingAnswersZero) {
  eng::LogCapture log;
  source_.Play();
  EXPECT_TRUE(log.Contains(eng::LogChannel::Warning, "without a clip"));
  EXPECT_FALSE(source_.isPlaying());
  // With no clip there is no length to seek in, so the position stays at 0.
  source_.SetTime(2.0);
  EXPECT_EQ(source_.time(), 0.0);
  EXPECT_EQ(source_.timeSamples(), 0);
  EXPECT_EQ(FirstSound(Render(10)), -1);
}

TEST_F(SourceTest, AStreamedClipPlaysLikeTheSameClipInMemory) {
  quor::test::TempFolder folder("quor-audio");
  const std::string path = quor::test::FileIn(folder, "ramp.wav");
  const int64_t frames = 5 * eng::ClipReader::kReadAheadFrames + 77;
  ASSERT_TRUE(quor::test::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                                         quor::test::Ramp(frames, kStep), 1, kRate));
  auto streamed = AudioClip::Load(path, eng::ClipLoad::Stream);
  ASSERT_TRUE(streamed);
  source_.SetClip(streamed);
  source_.SetLoop(true);
  source_.Play();
  const int total = static_cast<int>(frames) + 5000;
  std::vector<float> out = Render(total / 2);
  source_.SetTimeSamples(frames - 10);  // a seek back near the end, then across the loop
  // Ten frames are left before the end, so these 100 are the clip's last ten followed by frames 0
  // to 89; the modulo in the check below makes that turn at n = 10.
  const std::vector<float> rest = Render(100);
  for (int n = 0; n < total / 2; ++n) ASSERT_EQ(out[static_cast<size_t>(n)], n * kStep) << n;
  for (int n = 0; n < 100; ++n)
    ASSERT_EQ(rest[static_cast<size_t>(n)], ((frames - 10 + n) % frames) * kStep) << n;
}

TEST(AudioSourceLifetime, SourcesRegisterForTheirLifeAndSurviveTheirMixer) {
  auto mixer = std::make_unique<Mixer>();
  auto kept = std::make_unique<AudioSource>(*mixer);
  {
    // The constructor adds the source to the mixer and the destructor takes it out at the end of
    // this block, which the two counts show.
    AudioSource passing(*mixer);
    EXPECT_EQ(mixer->sourceCount(), 2);
  }
  EXPECT_EQ(mixer->sourceCount(), 1);
  kept->SetClip(quor::test::MonoClip("x", std::vector<float>(100, 0.1f)));
  kept->Play();
  // The source outlives its mixer here. It must then read as stopped, and a later request to play
  // ends in a warning.
  mixer.reset();
  EXPECT_FALSE(kept->isPlaying());
  eng::LogCapture log;
  kept->PlayDelayed(1.0);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Warning, "mixer is gone"));
}

}  // namespace
