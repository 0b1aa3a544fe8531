/*
 * Writes sound through WriteSongFile and reads it back with libsndfile, so the checks rest on what
 * a decoder gets. WAV must return the same samples, while MP3 is lossy and is held to its length
 * and its likeness to the source. Refused writes must return false, log an error and leave no
 * file. Each test works in a directory that is made before it and removed after it.
 */
#include "tools/songgen/AudioFileWriter.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/kernel/Log.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SongCatalogue.h"
#include "tools/songgen/SongRenderer.h"

namespace quor::songgen {
namespace {

namespace fs = std::filesystem;

class AudioFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory,
    // which TearDown deletes whole.
    dir_ = fs::temp_directory_path() / ("quor-songgen-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::vector<int16_t> ShortSong() {
    SongSpec song = *FindSong("lemon_kite");
    song.seconds = 3.0;
    return ToPcm16(RenderSong(song));
  }

  struct ReadBack {
    SF_INFO info{};
    std::vector<int16_t> pcm;
    std::vector<float> samples;
  };
  // Decodes the file twice, as 16-bit and as float samples, both interleaved. If the file does not
  // open, both vectors stay empty, so callers must check the sizes or the info.
  static ReadBack Read(const fs::path& path) {
    ReadBack r;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &r.info);
    if (!file) return r;
    r.pcm.resize(static_cast<size_t>(r.info.frames) * r.info.channels);
    // The header's frame count sizes the buffer, and the number of frames really decoded then
    // trims it, so no zero tail is taken for sound.
    r.pcm.resize(static_cast<size_t>(sf_readf_short(file, r.pcm.data(), r.info.frames)) * r.info.channels);
    // The first read leaves the position at the end; without this seek the float read would get no
    // frames.
    sf_seek(file, 0, SEEK_SET);
    r.samples.resize(static_cast<size_t>(r.info.frames) * r.info.channels);
    r.samples.resize(static_cast<size_t>(sf_readf_float(file, r.samples.data(), r.info.frames)) *
                     r.info.channels);
    sf_close(file);
    return r;
  }

  fs::path dir_;
};

TEST_F(AudioFileWriterTest, ThisLibsndfileWritesMp3) {
  // MP3 support is optional when libsndfile is built, so a library without it is reported here by
  // name.
  EXPECT_TRUE(CanWrite(FileFormat::Mp3));
  EXPECT_TRUE(CanWrite(FileFormat::Wav));
}

TEST_F(AudioFileWriterTest, Mp3ReadsBackAtOurRateChannelsLengthAndSound) {
  std::vector<int16_t> pcm = ShortSong();
  fs::path path = dir_ / "song.mp3";
  ASSERT_TRUE(WriteSongFile(path.string(), pcm, FileFormat::Mp3, "Lemon Kite"));
  ReadBack back = Read(path);
  ASSERT_EQ(back.info.samplerate, kSampleRate);
  ASSERT_EQ(back.info.channels, kChannels);
  EXPECT_EQ(back.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
  long long frames = static_cast<long long>(pcm.size() / kChannels);
  EXPECT_NEAR(static_cast<double>(back.info.frames), static_cast<double>(frames), 1152.0)
      << "within one MPEG frame of the rendered length";

  // The decoded sound is the rendered sound: lossy, but closely correlated sample for sample.
  size_t n = std::min(back.samples.size(), pcm.size());
  // Without a lower bound, a file that decoded to a few samples could pass on those alone.
  ASSERT_GT(n, pcm.size() / 2);
  // These sums give a normalised correlation: 1 for the same waveform at any level, near 0 for
  // unrelated sound or a shift in time.
  double dot = 0.0, a = 0.0, b = 0.0;
  for (size_t i = 0; i < n; ++i) {
    double x = pcm[i] / 32768.0, y = back.samples[i];
    dot += x * y;
    a += x * x;
    b += y * y;
  }
  EXPECT_GT(dot / std::sqrt(a * b), 0.98);
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << "a temporary file left: " << entry.path();
}

TEST_F(AudioFileWriterTest, WavKeepsThePcmExactly) {
  std::vector<int16_t> pcm = ShortSong();
  fs::path path = dir_ / "song.wav";
  ASSERT_TRUE(WriteSongFile(path.string(), pcm, FileFormat::Wav, "Lemon Kite"));
  ReadBack back = Read(path);
  EXPECT_EQ(back.info.samplerate, kSampleRate);
  EXPECT_EQ(back.info.channels, kChannels);
  EXPECT_EQ(back.info.frames, static_cast<sf_count_t>(pcm.size() / kChannels));
  EXPECT_EQ(PcmDigest(back.pcm), PcmDigest(pcm));
}

TEST_F(AudioFileWriterTest, FailedWritesAreLoggedAndLeaveNothingBehind) {
  // The samples are valid stereo, which leaves the missing folder as the reason for the first
  // failure.
  std::vector<int16_t> pcm(2 * 4410, 1000);
  eng::LogCapture log;
  fs::path missing = dir_ / "no-such-folder" / "song.mp3";
  EXPECT_FALSE(WriteSongFile(missing.string(), pcm, FileFormat::Mp3, "x"));
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(missing.parent_path())) << "nothing made on the way";

  fs::path empty = dir_ / "empty.wav";
  EXPECT_FALSE(WriteSongFile(empty.string(), {}, FileFormat::Wav, "x"));
  // Three samples cannot be split into whole stereo frames.
  std::vector<int16_t> odd(3, 0);
  EXPECT_FALSE(WriteSongFile(empty.string(), odd, FileFormat::Wav, "x"));
  EXPECT_FALSE(fs::exists(empty));
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "cannot write"), 3);
}

TEST_F(AudioFileWriterTest, ReplacesAnOlderFileWhole) {
  fs::path path = dir_ / "song.wav";
  // The longer file goes first, so that any of its 16000 samples left behind would show after the
  // 200 of the shorter one.
  std::vector<int16_t> longer(2 * 8000, 500), shorter(2 * 100, -500);
  ASSERT_TRUE(WriteSongFile(path.string(), longer, FileFormat::Wav, ""));
  ASSERT_TRUE(WriteSongFile(path.string(), shorter, FileFormat::Wav, ""));
  EXPECT_EQ(Read(path).pcm, shorter);
}

}  // namespace
}  // namespace quor::songgen
