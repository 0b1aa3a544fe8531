#pragma once
// Sound made by the chart tests: clicks and drum hits at known times, held tones, silence, and
// sound files written with libsndfile.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace quor::test {

constexpr int kChartRate = 44100;

// Mono samples of that length with a short burst starting at each time (s).
std::vector<float> Clicks(double seconds, const std::vector<double>& times, float gain = 0.8f);
// Kick-like hits (a falling sine with a noisy attack, fully decayed) at each time, over a soft held chord.
std::vector<float> DrumHits(double seconds, const std::vector<double>& times);
// Sustained tones that change pitch smoothly at each time: music without attacks.
std::vector<float> HeldTones(double seconds);
// Times from first to before end, every interval.
std::vector<double> Grid(double first, double end, double interval);

std::shared_ptr<eng::AudioClip> MonoClip(const std::string& name, std::vector<float> samples);
// SF_FORMAT_* major format (SF_FORMAT_WAV, SF_FORMAT_MPEG); false when it could not be written.
bool WriteMono(const std::string& path, int format, const std::vector<float>& samples);

}  // namespace quor::test
