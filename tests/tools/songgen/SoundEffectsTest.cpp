/*
 * Checks the generated sound clips against what the game asks for and against the WAV files in the
 * content folder. The effect tests walk the list from SoundEffects() and render each entry by
 * name: one matches the names, one measures the audio, and one compares it sample by sample with
 * the shipped file that ReadWav loads. The calibration clip gets a timing check of its own before
 * the same comparison. Tests that read shipped files need QUOR_SOURCE_DIR to point at the source
 * tree.
 */
#include "tools/songgen/SoundEffects.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/Const.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {
namespace {

// Every effect name the game plays.
const std::vector<std::string_view> kGameSounds = {
    Const::sound_1101, Const::sound_2001, Const::sound_2002, Const::sound_2003, Const::sound_2004,
    Const::sound_2005, Const::sound_2008, Const::sound_2009, Const::sound_2010, Const::sound_diamondFx,
    Const::sound_death, Const::sound_hitgold, Const::sound_goldStart, Const::sound_goldExplore};

// A file that cannot be opened gives an empty vector and leaves channels and rate as the caller
// set them. Samples are interleaved, so 100 stereo frames come back as 200 values; the comparisons
// need ToPcm16 to use the same layout.
std::vector<int16_t> ReadWav(const std::filesystem::path& file, int& channels, int& rate) {
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  if (!in) return {};
  std::vector<int16_t> pcm(static_cast<size_t>(info.frames * info.channels));
  sf_readf_short(in, pcm.data(), info.frames);
  sf_close(in);
  channels = info.channels;
  rate = info.samplerate;
  return pcm;
}

TEST(SoundEffects, EveryNameTheGamePlaysHasAnEffectAndNoOtherIsMade) {
  std::set<std::string> made;
  // insert() reports false for a name already in the set, so a duplicate fails here instead of
  // vanishing in the set comparison below.
  for (const SoundEffect& effect : SoundEffects()) EXPECT_TRUE(made.insert(effect.name).second) << effect.name;
  const std::set<std::string> wanted(kGameSounds.begin(), kGameSounds.end());
  EXPECT_EQ(made, wanted);
  EXPECT_EQ(RenderSoundEffect("sound_9999").Frames(), 0);
}

TEST(SoundEffects, EachIsShortLevelledUnclippedQuietAtTheEndAndRepeatable) {
  for (const SoundEffect& effect : SoundEffects()) {
    SCOPED_TRACE(effect.name);
    const StereoBuffer audio = RenderSoundEffect(effect.name);
    // Fatal, because back() further down is undefined on an empty channel.
    ASSERT_GT(audio.Frames(), 0);
    EXPECT_LE(audio.Frames(), static_cast<int>(kMaxEffectSeconds * kSampleRate));
    float peak = 0;
    for (int i = 0; i < audio.Frames(); ++i) peak = std::max({peak, std::abs(audio.left[i]), std::abs(audio.right[i])});
    EXPECT_LE(peak, kEffectPeakLimit + 1e-4f);
    // Levelled to one loudness, unless the peak limit held a spiky one below it.
    const float loudness = LoudestWindowRms(audio);
    // Below the peak limit the loudness must land within 1% of the target; at the limit only the
    // half-loudness floor below applies.
    if (peak < kEffectPeakLimit - 1e-3f) {
      EXPECT_NEAR(loudness, kEffectLoudness, kEffectLoudness * 0.01f);
    }
    EXPECT_GT(loudness, kEffectLoudness * 0.5f);
    EXPECT_LT(std::abs(audio.left.back()) + std::abs(audio.right.back()), 1e-3f) << "faded, no click at the cut";
    EXPECT_EQ(PcmDigest(ToPcm16(audio)), PcmDigest(ToPcm16(RenderSoundEffect(effect.name))));
  }
}

// The shipped clips are what the generator makes today; after changing a recipe, run
// quor-sfxgen content/Resources/Music/Fx.
TEST(SoundEffects, ShippedClipsAreUpToDate) {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  // Fatal when unset, since a path must not be built from a null pointer.
  ASSERT_TRUE(source);
  const std::filesystem::path folder = std::filesystem::path(source) / "content/Resources/Music/Fx";
  for (const SoundEffect& effect : SoundEffects()) {
    SCOPED_TRACE(effect.name);
    int channels = 0;
    int rate = 0;
    const std::vector<int16_t> shipped = ReadWav(folder / (effect.name + ".wav"), channels, rate);
    ASSERT_FALSE(shipped.empty()) << "missing: run quor-sfxgen " << folder;
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, kSampleRate);
    EXPECT_TRUE(shipped == ToPcm16(RenderSoundEffect(effect.name))) << "stale: run quor-sfxgen " << folder;
  }
}

// The offset page measures taps against the clicks, so each click must start on its beat and
// nothing may sound between them.
TEST(CalibrationClip, ClicksStartOnTheBeatsAndTheShippedClipIsUpToDate) {
  const StereoBuffer audio = RenderCalibrationClip();
  // The length is settled first, so the beat windows below cannot index past the end of the
  // channel.
  ASSERT_EQ(audio.Frames(), static_cast<int>(kCalibrationBeats * kCalibrationBeatSeconds * kSampleRate));
  const int beatFrames = static_cast<int>(kCalibrationBeatSeconds * kSampleRate);
  const int attack = static_cast<int>(0.005 * kSampleRate);  // a click reaches its level within 5 ms
  const int tail = static_cast<int>(0.2 * kSampleRate);      // and is silent 200 ms later
  const auto loudest = [&](int from, int to) {
    float peak = 0;
    for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(audio.left[i]));
    return peak;
  };
  for (int beat = 0; beat < kCalibrationBeats; ++beat) {
    SCOPED_TRACE(beat);
    const int start = beat * beatFrames;
    EXPECT_GT(loudest(start, start + attack), 0.1f);
    EXPECT_LT(loudest(start + tail, start + beatFrames), 1e-3f);
  }
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  ASSERT_TRUE(source);
  int channels = 0;
  int rate = 0;
  const std::vector<int16_t> shipped = ReadWav(std::filesystem::path(source) / "content/Resources/Music/Fx" /
                                                   (std::string(kCalibrationClipName) + ".wav"),
                                               channels, rate);
  // An unreadable file arrives as an empty vector, which differs from the rendered clip, so this
  // one check covers both cases.
  EXPECT_TRUE(shipped == ToPcm16(audio)) << "stale or missing: run quor-sfxgen content/Resources/Music/Fx";
}

}  // namespace
}  // namespace quor::songgen
