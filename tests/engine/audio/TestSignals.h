#pragma once
// Sound made by the tests themselves: tones, drum tracks with known hit times, and files written
// with libsndfile (into a TempFolder).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/TempFolder.h"

namespace quor::test {

constexpr int kRate = 44100;

// Mono.
std::vector<float> Sine(double frequency, double seconds, float amplitude, int rate = kRate);
// Interleaved stereo with a different tone per side.
std::vector<float> StereoSines(double leftHz, double rightHz, double seconds, float amplitude);
// Sample i holds the value i (scaled), so a read position shows as the value read.
std::vector<float> Ramp(int64_t frames, float step);

struct DrumTrack {
  std::vector<float> samples;  // mono, kRate
  std::vector<int64_t> hits;   // sample where each hit starts, ascending
};

// Kick, snare and hi-hat on an eighth-note grid with fills and gaps, over a bed of a sustained
// chord (slow tremolo) and soft noise. Deterministic from the seed.
DrumTrack MakeDrumTrack(double bpm, double seconds, uint32_t seed);
// 5 ms clicks every interval from the first, over silence.
DrumTrack MakeClickTrack(double seconds, double first, double interval);

std::shared_ptr<eng::AudioClip> MonoClip(std::string name, std::vector<float> samples, int rate = kRate);

// A file's path inside a temporary folder.
inline std::string FileIn(const TempFolder& folder, const std::string& name) {
  return (folder.path() / name).string();
}

// Writes interleaved samples with libsndfile in the given SF_FORMAT_* format; false on failure.
bool WriteSoundFile(const std::string& path, int format, const std::vector<float>& interleaved, int channels,
                    int rate);

}  // namespace quor::test
