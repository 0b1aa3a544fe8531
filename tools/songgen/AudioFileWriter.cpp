#include "tools/songgen/AudioFileWriter.h"

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/file/SafeFile.h"
#include "engine/kernel/Log.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {
namespace {

constexpr int kMaxKbps = 320;  // libsndfile maps compression 0..1 onto 320..32 kbps
constexpr int kMinKbps = 32;

SF_INFO InfoFor(FileFormat format) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = kChannels;
  info.format = format == FileFormat::Mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III)
                                          : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  return info;
}

void Fail(const std::string& path, const std::string& why) {
  eng::Log::Error("songgen: cannot write " + path + ": " + why);
}

bool SetUpMp3(SNDFILE* file) {
  // This command answers 0 whether or not it took, so the mode is read back instead.
  int mode = SF_BITRATE_MODE_CONSTANT;
  sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
  if (sf_command(file, SFC_GET_BITRATE_MODE, nullptr, 0) != SF_BITRATE_MODE_CONSTANT) return false;
  // libsndfile truncates the bit rate it derives, so aim half a kbps above ours.
  double level = (kMaxKbps - kMp3Kbps - 0.5) / (kMaxKbps - kMinKbps);
  return sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level)) == SF_TRUE;
}

// libsndfile's MP3 encoder copies only half of each block of stereo shorts (a byte count
// passed as a sample count) and fills the rest with noise; its float path is sound. Each 16-bit
// sample divided by 32768 is exact in a float, so the encoder still gets the very same PCM.
sf_count_t WriteFrames(SNDFILE* file, const std::vector<int16_t>& pcm, FileFormat format) {
  sf_count_t frames = static_cast<sf_count_t>(pcm.size() / kChannels);
  if (format == FileFormat::Wav) return sf_writef_short(file, pcm.data(), frames);
  std::vector<float> samples(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
  return sf_writef_float(file, samples.data(), frames);
}

}  // namespace

std::string_view FileExtension(FileFormat format) {
  return format == FileFormat::Mp3 ? ".mp3" : ".wav";
}

bool CanWrite(FileFormat format) {
  SF_INFO info = InfoFor(format);
  return sf_format_check(&info) == SF_TRUE;
}

bool WriteSongFile(const std::string& path, const std::vector<int16_t>& pcm, FileFormat format,
                   const std::string& title) {
  if (pcm.empty() || pcm.size() % kChannels != 0) {
    Fail(path, "no whole stereo frames to write");
    return false;
  }
  if (!CanWrite(format)) {
    Fail(path, std::string("this libsndfile cannot write ") + std::string(FileExtension(format)));
    return false;
  }
  // The encoder writes by name: into the safe writer's private temporary file beside the target.
  std::string reason;
  std::optional<eng::SafeFileWriter> writer = eng::SafeFileWriter::Begin(path, reason);
  if (!writer) {
    Fail(path, reason);
    return false;
  }
  SF_INFO info = InfoFor(format);
  SNDFILE* file = sf_open(writer->temporaryPath().c_str(), SFM_WRITE, &info);
  if (!file) {
    Fail(path, sf_strerror(nullptr));
    return false;
  }
  bool ok = true;
  if (format == FileFormat::Mp3 && !SetUpMp3(file)) {
    Fail(path, std::string("encoder settings refused: ") + sf_strerror(file));
    ok = false;
  }
  if (ok && !title.empty()) sf_set_string(file, SF_STR_TITLE, title.c_str());
  sf_count_t frames = static_cast<sf_count_t>(pcm.size() / kChannels);
  if (ok && WriteFrames(file, pcm, format) != frames) {
    Fail(path, std::string("short write: ") + sf_strerror(file));
    ok = false;
  }
  if (sf_close(file) != 0 && ok) {
    Fail(path, "closing the file failed");
    ok = false;
  }
  if (ok && !writer->Commit(reason)) {
    Fail(path, reason);
    ok = false;
  }
  return ok;  // an uncommitted writer removes its temporary file
}

}  // namespace quor::songgen
