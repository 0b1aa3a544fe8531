#pragma once
// Writing rendered songs through libsndfile: MP3 to ship, WAV for tests and listening.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quor::songgen {

enum class FileFormat { Mp3, Wav };

constexpr int kMp3Kbps = 192;  // constant bit rate: players seek and time it exactly

std::string_view FileExtension(FileFormat format);  // ".mp3"
// Whether this libsndfile can write the format at our rate and channel count.
bool CanWrite(FileFormat format);
// Interleaved stereo at kSampleRate. Written to a temporary file and renamed into place, so a
// failed write leaves nothing half-written at path. False, logged, on any failure.
bool WriteSongFile(const std::string& path, const std::vector<int16_t>& pcm, FileFormat format,
                   const std::string& title);

}  // namespace quor::songgen
