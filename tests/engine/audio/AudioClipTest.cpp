/*
 * Checks how sound files and raw samples become AudioClip objects and how ClipReader hands their
 * frames back. Known signals are written to temporary files, loaded streamed or decoded in memory,
 * and read frame by frame against the original. The streaming tests use a ramp in which each value
 * names its own frame, so a wrong block or offset shows at once. The remaining tests cover file
 * addresses and input that has to be refused with null and a log line.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "TestSignals.h"
#include "engine/audio/ClipReader.h"
#include "engine/kernel/Log.h"

namespace {

using eng::AudioClip;
using eng::ClipLoad;
using eng::ClipReader;
using quor::test::kRate;

// One format of the round trip. The label also names the test instance, so it may hold only
// letters, digits and underscores.
struct FormatCase {
  const char* label;
  const char* extension;
  // A libsndfile format word: the container and the sample encoding joined with a bitwise or.
  int format;
  // Largest sample error allowed after the round trip through the file.
  float tolerance;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
  return out << c.label;
}

class ClipFormats : public testing::TestWithParam<FormatCase> {};

// Root-mean-square difference between what the reader gives and the interleaved original.
double RmsError(ClipReader& reader, const std::vector<float>& original, int channels) {
  double sum = 0;
  const int64_t frames = static_cast<int64_t>(original.size()) / channels;
  for (int64_t i = 0; i < frames; ++i) {
    const float* frame = reader.Frame(i);
    for (int c = 0; c < channels; ++c) {
      const double d = frame[c] - original[static_cast<size_t>(i * channels + c)];
      sum += d * d;
    }
  }
  // Divides by the number of values, not frames, so the result doesn't grow with the channel
  // count: if every value is off by 0.01, the answer is 0.01. The original must not be empty.
  return std::sqrt(sum / static_cast<double>(original.size()));
}

TEST_P(ClipFormats, DecodesWhatWasWrittenBothStreamedAndInMemory) {
  const FormatCase& c = GetParam();
  SF_INFO probe{};
  probe.samplerate = kRate;
  probe.channels = 2;
  probe.format = c.format;
  // Which formats can be written depends on how libsndfile was built, so a gap is reported here
  // and not as a decoding error further down.
  ASSERT_TRUE(sf_format_check(&probe)) << "libsndfile here cannot write " << c.label;

  quor::test::TempFolder folder("quor-audio");
  const std::string path = quor::test::FileIn(folder, std::string("tone.") + c.extension);
  const std::vector<float> original = quor::test::StereoSines(440.0, 1000.0, 2.0, 0.5f);
  ASSERT_TRUE(quor::test::WriteSoundFile(path, c.format, original, 2, kRate));

  for (ClipLoad mode : {ClipLoad::Stream, ClipLoad::DecodeInMemory}) {
    SCOPED_TRACE(mode == ClipLoad::Stream ? "stream" : "in memory");
    auto clip = AudioClip::Load(path, mode);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), kRate);
    // samples() counts frames, not single values: two seconds of stereo are 2 * kRate, although
    // the original holds twice as many floats.
    EXPECT_EQ(clip->samples(), 2 * kRate);
    EXPECT_NEAR(clip->length(), 2.0f, 1e-6f);
    EXPECT_EQ(clip->streaming(), mode == ClipLoad::Stream);
    // A streamed clip keeps no decoded samples of its own, so data() is filled only in the
    // in-memory mode.
    EXPECT_EQ(clip->data().empty(), mode == ClipLoad::Stream);
    ClipReader reader(clip);
    EXPECT_LT(RmsError(reader, original, 2), c.tolerance);
  }
}

// A 16-bit step is 1/32768, about 3e-5, so rounding stays below 1e-4. Vorbis and MP3 are lossy and
// need the much wider 0.02.
INSTANTIATE_TEST_SUITE_P(
    LibsndfileFormats, ClipFormats,
    testing::Values(FormatCase{"wav16", "wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1e-4f},
                    FormatCase{"ogg", "ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.02f},
                    FormatCase{"mp3", "mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.02f}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.label); });

// Float WAV keeps every value exact, so a ramp shows which frame was decoded.
class StreamedRamp : public testing::Test {
 protected:
  // Ten whole blocks and 123 frames more, so the last block is a partial one.
  static constexpr int64_t kFrames = 10 * ClipReader::kReadAheadFrames + 123;
  // A power of two, so i * kStep is exact in a float for these frame numbers and the tests can
  // compare with EXPECT_EQ.
  static constexpr float kStep = 1.0f / 65536;

  void SetUp() override {
    ASSERT_TRUE(quor::test::WriteSoundFile(path_, SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                                           quor::test::Ramp(kFrames, kStep), 1, kRate));
    clip_ = AudioClip::Load(path_, ClipLoad::Stream);
    ASSERT_TRUE(clip_);
  }

  quor::test::TempFolder folder_{"quor-audio"};
  std::string path_ = quor::test::FileIn(folder_, "ramp.wav");
  // Declared last, so it is released before the folder that holds its file.
  std::shared_ptr<AudioClip> clip_;
};

TEST_F(StreamedRamp, DecodesOneBlockAheadOfTheReader) {
  ClipReader reader(clip_);
  // Creating the reader already decodes the first block.
  EXPECT_EQ(reader.blocksDecoded(), 1);
  for (int64_t i = 0; i < 3 * ClipReader::kReadAheadFrames; ++i)
    ASSERT_EQ(reader.Frame(i)[0], i * kStep) << i;
  // Reading three blocks' worth of frames in order costs three decodes in all: no block is decoded
  // twice and a fourth is not begun.
  EXPECT_EQ(reader.blocksDecoded(), 3);
}

TEST_F(StreamedRamp, JumpsAnywhereAndReadsSilenceOutsideTheClip) {
  ClipReader reader(clip_);
  // The positions go back and forth, ending with a jump back from the last frame, so the reader
  // has to seek and cannot just read on.
  for (int64_t i : {int64_t{30000}, int64_t{5}, kFrames - 1, int64_t{12345}})
    EXPECT_EQ(reader.Frame(i)[0], i * kStep);
  EXPECT_EQ(reader.Frame(kFrames)[0], 0.0f);
  EXPECT_EQ(reader.Frame(-1)[0], 0.0f);
}

TEST_F(StreamedRamp, LoadsFromFileAddresses) {
  quor::test::TempFolder folder("quor-audio");
  const std::string spaced = quor::test::FileIn(folder, "my song.wav");
  std::filesystem::copy_file(path_, spaced);
  // The same sound under four spellings: a file address, one with an escaped space, one naming
  // localhost, and a bare path with a real space.
  for (const std::string& address : {"file://" + path_, "file://" + folder.path().string() + "/my%20song.wav",
                                     "file://localhost" + path_, spaced}) {
    SCOPED_TRACE(address);
    auto clip = AudioClip::Load(address, ClipLoad::DecodeInMemory);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), kFrames);
  }
}

TEST(PathFromAddress, StripsTheSchemeAndDecodesEscapes) {
  EXPECT_EQ(eng::PathFromAddress("file:///a/b%20c.mp3"), "/a/b c.mp3");
  EXPECT_EQ(eng::PathFromAddress("file://localhost/a.ogg"), "/a.ogg");
  // Without the scheme nothing is decoded, since a percent sign can be part of a plain file name.
  EXPECT_EQ(eng::PathFromAddress("/plain/100%.wav"), "/plain/100%.wav");
  // An escape needs two hex digits; one that is cut short or has other letters stays as written.
  EXPECT_EQ(eng::PathFromAddress("file:///odd%2"), "/odd%2");
  EXPECT_EQ(eng::PathFromAddress("file:///%zz"), "/%zz");
}

TEST(AudioClipLoad, FailsWithNullAndALogLine) {
  quor::test::TempFolder folder("quor-audio");
  const std::string corrupt = quor::test::FileIn(folder, "broken.mp3");
  {
    // The inner block closes the file, so all the bytes are written before the first load.
    std::ofstream out(corrupt, std::ios::binary);
    for (int i = 0; i < 20000; ++i) out.put(static_cast<char>((i * 7919) % 251));
  }
  const std::string empty = quor::test::FileIn(folder, "empty.wav");
  // A well-formed WAV with no frames in it; having nothing to play counts as a failure too.
  ASSERT_TRUE(quor::test::WriteSoundFile(empty, SF_FORMAT_WAV | SF_FORMAT_PCM_16, {}, 1, kRate));

  for (const std::string& address : {quor::test::FileIn(folder, "missing.ogg"), corrupt, empty,
                                     folder.path().string(), std::string("file://")}) {
    for (ClipLoad mode : {ClipLoad::Stream, ClipLoad::DecodeInMemory}) {
      SCOPED_TRACE(address);
      // A new capture for each load, so a line logged by an earlier case cannot satisfy this one.
      eng::LogCapture log;
      EXPECT_EQ(AudioClip::Load(address, mode), nullptr);
      EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "cannot load clip"));
    }
  }
}

TEST(AudioClipFromSamples, RefusesWhatCannotBePlayed) {
  struct Case {
    size_t values;
    int channels;
    int frequency;
  };
  // In order: no channels, 11 values that do not divide into stereo frames, a rate that is too low
  // and one that is too high.
  for (const Case& c : {Case{10, 0, kRate}, Case{11, 2, kRate}, Case{10, 1, 1000}, Case{10, 1, 400000}}) {
    eng::LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples("x", std::vector<float>(c.values), c.channels, c.frequency), nullptr);
    EXPECT_EQ(log.Count(eng::LogChannel::Error, "clip 'x'"), 1);
  }
  auto clip = AudioClip::FromSamples("ok", std::vector<float>(2 * 22050), 2, 22050);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 22050);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

}  // namespace
