/*
 * Makes AudioClip objects from a file or from samples in memory, and answers null with a logged
 * error when the input cannot be used. Load turns the address into a path, opens it with
 * libsndfile and checks channels and rate. It then either keeps the path for streaming, after a
 * short trial decode, or decodes the whole file into one interleaved vector.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <filesystem>

#include "engine/kernel/Log.h"
#include "engine/kernel/Printable.h"

namespace eng {
namespace {

// A streaming clip decodes this much once at load, so that a file whose header opens but whose
// data does not decode is refused up front instead of playing silence.
constexpr sf_count_t kProbeFrames = 4096;
// Counted in frames, so a stereo chunk holds 131072 floats.
constexpr sf_count_t kDecodeChunkFrames = 65536;

// Answers -1 for a character that is not a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in one pass: "%20" becomes 2 * 16 + 0 = 32, a space, and "%2520" becomes "%20", not a
// space. A '%' without two hex digits after it is copied as it stands.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

void LogFailure(std::string_view path, std::string_view why) {
  Log::Error("audio: cannot load clip '" + Printable(path) + "': " + std::string(why));
}

}  // namespace

std::string PathFromAddress(std::string_view address) {
  constexpr std::string_view kScheme = "file://";
  // Without the scheme nothing is decoded, so a plain path may contain a literal "%20".
  if (address.substr(0, kScheme.size()) != kScheme) return std::string(address);
  std::string_view rest = address.substr(kScheme.size());
  // "file://localhost/a" names the same file as "file:///a".
  constexpr std::string_view kLocalHost = "localhost";
  if (rest.substr(0, kLocalHost.size()) == kLocalHost) rest.remove_prefix(kLocalHost.size());
  return PercentDecoded(rest);
}

// Public because make_shared must reach it; Token is private, so code outside the class cannot
// name it and goes through Load or FromSamples.
AudioClip::AudioClip(Token, std::string name, std::string path, bool streaming, int channels, int frequency,
                     int64_t samples, std::vector<float> data)
    : name_(std::move(name)),
      path_(std::move(path)),
      streaming_(streaming),
      channels_(channels),
      frequency_(frequency),
      samples_(samples),
      data_(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
  // Must come first: the steps below divide by channels.
  if (channels < 1 || frequency < kMinFrequency || frequency > kMaxFrequency) {
    Log::Error("audio: clip '" + name + "' has " + std::to_string(channels) + " channels at " +
               std::to_string(frequency) + " Hz");
    return nullptr;
  }
  // Five values in two channels would be two and a half frames.
  if (interleaved.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("audio: clip '" + name + "' has a partial frame");
    return nullptr;
  }
  const int64_t frames = static_cast<int64_t>(interleaved.size()) / channels;
  return std::make_shared<AudioClip>(Token{}, std::move(name), std::string(), false, channels, frequency,
                                     frames, std::move(interleaved));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view address, ClipLoad mode) {
  const std::string path = PathFromAddress(address);
  if (path.empty()) {
    LogFailure(address, "empty path");
    return nullptr;
  }
  // Zeroed because libsndfile expects the format field to be 0 when it opens a file for reading.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // The decoder says "possibly a pipe?" for any file it does not recognise; say what is known.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
      LogFailure(path, "no such file");
    else if (!std::filesystem::is_regular_file(path, ec))
      LogFailure(path, "not a regular file");
    else
      LogFailure(path, "not audio in a format the decoder reads (MP3, Ogg, WAV, FLAC)");
    return nullptr;
  }
  // Closes the file on each return below, the failing ones included.
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(file, sf_close);
  if (info.channels < 1 || info.samplerate < kMinFrequency || info.samplerate > kMaxFrequency) {
    LogFailure(path,
               std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) + " Hz");
    return nullptr;
  }
  // The name is the file name without folder and extension: "/a/b c.mp3" gives "b c".
  const std::string name = std::filesystem::path(path).stem().string();

  if (mode == ClipLoad::Stream) {
    // sf_readf_float counts frames but writes one float per channel for each, so the buffer is
    // frames times channels. The trial read is thrown away with the local file handle.
    std::vector<float> probe(static_cast<size_t>(kProbeFrames) * info.channels);
    if (info.frames <= 0 || sf_readf_float(file, probe.data(), kProbeFrames) <= 0) {
      LogFailure(path, "no decodable sound");
      return nullptr;
    }
    // The length of a streaming clip is the header's frame count, since the file is not decoded to
    // its end here.
    return std::make_shared<AudioClip>(Token{}, name, path, true, info.channels, info.samplerate, info.frames,
                                       std::vector<float>());
  }

  // Decode to the end rather than trusting the header's frame count: compressed formats only
  // estimate it.
  std::vector<float> data;
  std::vector<float> chunk(static_cast<size_t>(kDecodeChunkFrames) * info.channels);
  sf_count_t got;
  // A read may return fewer frames than asked for, so only got * channels values are appended; the
  // rest of chunk is left over from the read before.
  while ((got = sf_readf_float(file, chunk.data(), kDecodeChunkFrames)) > 0)
    data.insert(data.end(), chunk.begin(), chunk.begin() + got * info.channels);
  if (data.empty()) {
    LogFailure(path, "no decodable sound");
    return nullptr;
  }
  // Exact, because only whole frames were appended.
  const int64_t frames = static_cast<int64_t>(data.size()) / info.channels;
  return std::make_shared<AudioClip>(Token{}, name, std::string(), false, info.channels, info.samplerate,
                                     frames, std::move(data));
}

}  // namespace eng
