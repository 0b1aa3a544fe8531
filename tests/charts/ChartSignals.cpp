/*
 * Builds mono test signals in memory at kChartRate. Each generator starts from a zeroed buffer of
 * the asked length and fills it; Clicks and DrumHits place their sounds at times in seconds, which
 * Grid can supply and SampleAt turns into sample positions. The samples can then become a clip
 * through MonoClip or a file through WriteMono. No state is kept between calls, so equal arguments
 * give equal samples.
 */
#include "tests/charts/ChartSignals.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace quor::test {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

std::vector<float> Silence(double seconds) {
  return std::vector<float>(static_cast<size_t>(std::llround(seconds * kChartRate)), 0.0f);
}

size_t SampleAt(double time) {
  return static_cast<size_t>(std::llround(time * kChartRate));
}

}  // namespace

std::vector<float> Clicks(double seconds, const std::vector<double>& times, float gain) {
  std::vector<float> out = Silence(seconds);
  // 0.005 s is 220.5 samples, rounded to 221: ten cycles of the 2000 Hz sine. Overlapping bursts
  // add up, and one that reaches the end of the buffer is cut.
  const size_t burst = SampleAt(0.005);
  for (double time : times)
    for (size_t n = 0, at = SampleAt(time); n < burst && at + n < out.size(); ++n)
      out[at + n] +=
          gain * static_cast<float>(std::sin(kTwoPi * 2000.0 * static_cast<double>(n) / kChartRate));
  return out;
}

std::vector<float> DrumHits(double seconds, const std::vector<double>& times) {
  std::vector<float> out = Silence(seconds);
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kChartRate;
    out[n] = 0.05f * static_cast<float>(std::sin(kTwoPi * 220.0 * t) + std::sin(kTwoPi * 329.63 * t));
  }
  // Restarting from a fixed value repeats the same noise in each call, while the sequence runs on
  // from hit to hit.
  uint32_t noise = 12345;
  for (double time : times) {
    double phase = 0;
    for (size_t n = 0, at = SampleAt(time); n < SampleAt(0.6) && at + n < out.size(); ++n) {
      const double t = static_cast<double>(n) / kChartRate;
      // The pitch falls from 140 Hz towards 50 Hz, so the phase has to be summed sample by sample.
      phase += kTwoPi * (50.0 + 90.0 * std::exp(-t / 0.03)) / kChartRate;
      noise = noise * 1664525u + 1013904223u;
      // The upper 24 bits give a value from -0.5 to just under 0.5.
      const double click = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) * std::exp(-t / 0.004);
      out[at + n] += static_cast<float>(0.6 * std::sin(phase) * std::exp(-t / 0.07) + 0.4 * click);
    }
  }
  return out;
}

std::vector<float> HeldTones(double seconds) {
  std::vector<float> out = Silence(seconds);
  double phase = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kChartRate;
    const double frequency = 330.0 + 40.0 * std::sin(kTwoPi * t / 8.0);  // a slow glide, no attack
    phase += kTwoPi * frequency / kChartRate;
    out[n] = static_cast<float>(0.3 * std::sin(phase) * std::min(1.0, t / 0.5));
  }
  return out;
}

std::vector<double> Grid(double first, double end, double interval) {
  std::vector<double> times;
  // The interval must be above 0, or the loop does not end.
  for (double t = first; t < end; t += interval) times.push_back(t);
  return times;
}

std::shared_ptr<eng::AudioClip> MonoClip(const std::string& name, std::vector<float> samples) {
  return eng::AudioClip::FromSamples(name, std::move(samples), 1, kChartRate);
}

bool WriteMono(const std::string& path, int format, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = kChartRate;
  info.channels = 1;
  info.format = format | (format == SF_FORMAT_MPEG ? SF_FORMAT_MPEG_LAYER_III : SF_FORMAT_PCM_16);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // sf_close comes first so that the file is closed even after a short write.
  return sf_close(file) == 0 && written == static_cast<sf_count_t>(samples.size());
}

}  // namespace quor::test
