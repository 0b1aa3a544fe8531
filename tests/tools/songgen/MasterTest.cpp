#include "tools/songgen/Master.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/songgen/SongSpec.h"

namespace quor::songgen {
namespace {

// A steady tone with one loud hit in the middle, as a drum peak in a quiet mix.
StereoBuffer ToneWithSpike(int frames, int spikeAt, float spike) {
  StereoBuffer b(frames);
  for (int i = 0; i < frames; ++i) {
    float s = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * i / kSampleRate);
    b.left[i] = s;
    b.right[i] = -s;
  }
  b.left[spikeAt] = spike;
  b.right[spikeAt + 1] = -spike;
  return b;
}

float Peak(const StereoBuffer& b) {
  float p = 0.0f;
  for (int i = 0; i < b.Frames(); ++i) p = std::max({p, std::fabs(b.left[i]), std::fabs(b.right[i])});
  return p;
}

TEST(Master, LimiterHoldsPeaksAtTheCeilingAndLeavesQuietPassagesAlone) {
  const int frames = kSampleRate, spikeAt = kSampleRate / 2;
  StereoBuffer mix = ToneWithSpike(frames, spikeAt, 3.0f);
  std::vector<float> gain = LimiterGain(mix, kPeakCeiling);
  ASSERT_EQ(static_cast<int>(gain.size()), frames);
  for (int i = 0; i < frames; ++i) {
    EXPECT_LE(std::fabs(mix.left[i] * gain[i]), kPeakCeiling + 1e-6f) << i;
    EXPECT_LE(std::fabs(mix.right[i] * gain[i]), kPeakCeiling + 1e-6f) << i;
  }
  // The gain comes down ahead of the hit rather than chopping it, and recovers after.
  EXPECT_LT(gain[spikeAt - 20], 1.0f);
  EXPECT_GT(gain[spikeAt - 20], gain[spikeAt]);
  EXPECT_EQ(gain[spikeAt / 2], 1.0f);
  EXPECT_EQ(gain[frames - 1], 1.0f);
}

TEST(Master, MasteredMixIsUnderTheCeilingAtSongLevelAndFadesOut) {
  StereoBuffer mix = ToneWithSpike(2 * kSampleRate, kSampleRate / 3, 5.0f);
  MasterMix(mix, 0.5);
  EXPECT_LE(Peak(mix), kPeakCeiling);
  double power = 0.0;
  int fadeStart = mix.Frames() - kSampleRate / 2;
  for (int i = 0; i < fadeStart; ++i)
    power += 0.5 * (mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i]);
  double rmsDb = 10.0 * std::log10(power / fadeStart);
  EXPECT_NEAR(rmsDb, -15.4, 1.5) << "every song lands near the same loudness";
  // A squared fade: a quarter of the level half way through, nothing at the end.
  auto peakNear = [&](int at) {
    float p = 0.0f;
    for (int i = at - 300; i < at; ++i) p = std::max({p, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    return p;
  };
  float level = peakNear(fadeStart);
  ASSERT_GT(level, 0.1f);
  EXPECT_NEAR(peakNear(fadeStart + kSampleRate / 4) / level, 0.25f, 0.03f);
  EXPECT_EQ(mix.left.back(), 0.0f);
  EXPECT_EQ(mix.right.back(), 0.0f);
}

TEST(Master, SilenceStaysSilent) {
  StereoBuffer mix(kSampleRate);
  MasterMix(mix, 0.2);
  EXPECT_EQ(Peak(mix), 0.0f);
}

}  // namespace
}  // namespace quor::songgen
