#pragma once
// A piece of sound: a name, a length, channels and a rate. Music streams from its file (each player
// decodes its own copy on demand); effects are decoded into memory once and shared.
//
// A clip never changes after it is made (except its name, which only the main thread touches), so
// the audio thread may read it while the main thread holds it too.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ClipLoad {
  Stream,          // music: the file is read while it plays
  DecodeInMemory,  // effects: decoded once, replayed often
};

class AudioClip {
  struct Token {};

 public:
  // Rates outside this range are refused: the mixer resamples linearly and would only alias.
  static constexpr int kMinFrequency = 4000;
  static constexpr int kMaxFrequency = 192000;

  // A file path or a "file://" address (percent escapes decoded). MP3, Ogg and WAV, and whatever
  // else libsndfile reads. Answers null and logs when the file cannot be opened or holds no sound.
  static std::shared_ptr<AudioClip> Load(std::string_view address, ClipLoad mode);
  // Interleaved samples in [-1, 1]; for tests and generated sound.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                int channels, int frequency);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Seconds.
  float length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames per channel.
  int64_t samples() const { return samples_; }
  bool streaming() const { return streaming_; }
  // The decoded file (streaming clips only).
  const std::string& path() const { return path_; }
  // Interleaved frames of an in-memory clip; empty for a streaming one.
  const std::vector<float>& data() const { return data_; }

  AudioClip(Token, std::string name, std::string path, bool streaming, int channels, int frequency,
            int64_t samples, std::vector<float> data);

 private:
  std::string name_;
  std::string path_;
  bool streaming_;
  int channels_;
  int frequency_;
  int64_t samples_;
  std::vector<float> data_;
};

// "file:///a/b%20c.mp3" -> "/a/b c.mp3"; a plain path is answered as given.
std::string PathFromAddress(std::string_view address);

}  // namespace eng
