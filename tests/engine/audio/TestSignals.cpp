/*
 * Builds test audio in memory from sines, decaying drum voices and seeded noise, and writes it to
 * sound files on request. The drum voices add themselves to a shared sample buffer, while the
 * track makers decide where they go and record the start sample of what they placed. One Noise
 * object runs through a whole track, so the order and number of its draws are part of the result:
 * an extra draw changes everything after it.
 */
#include "TestSignals.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quor::test {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A tiny xorshift, so the noise is the same on every standard library.
class Noise {
 public:
  // Zero is replaced because a xorshift state of 0 stays 0 for good.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1 to 1: dividing by 2^31 gives 0 to 2, then 1 is taken off.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  double Uniform() { return (Next() + 1.0f) * 0.5; }

 private:
  uint32_t state_;
};

void AddKick(std::vector<float>& out, int64_t at, float gain) {
  double phase = 0;
  for (int64_t n = 0; n < kRate / 4 && at + n < static_cast<int64_t>(out.size()); ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double frequency = 45.0 + 75.0 * std::exp(-t / 0.03);
    // The pitch falls from 120 Hz towards 45 Hz, so the phase is summed step by step; sin(2 pi f
    // t) with a changing f would bend the sweep.
    phase += kTwoPi * frequency / kRate;
    out[static_cast<size_t>(at + n)] += gain * static_cast<float>(std::sin(phase) * std::exp(-t / 0.08));
  }
}

void AddSnare(std::vector<float>& out, int64_t at, float gain, Noise& noise) {
  // Lasts a fifth of a second, cut short at the end of the buffer, which also means fewer noise
  // draws.
  for (int64_t n = 0; n < kRate / 5 && at + n < static_cast<int64_t>(out.size()); ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double body = std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.04);
    const double rattle = noise.Next() * std::exp(-t / 0.06);
    out[static_cast<size_t>(at + n)] += gain * static_cast<float>(0.5 * body + 0.7 * rattle);
  }
}

void AddHat(std::vector<float>& out, int64_t at, float gain, Noise& noise) {
  float previous = 0;
  for (int64_t n = 0; n < kRate / 16 && at + n < static_cast<int64_t>(out.size()); ++n) {
    const double t = static_cast<double>(n) / kRate;
    const float white = noise.Next();
    // A first difference tilts the noise towards the top octaves.
    out[static_cast<size_t>(at + n)] += gain * static_cast<float>((white - previous) * std::exp(-t / 0.015));
    previous = white;
  }
}

void AddBed(std::vector<float>& out, Noise& noise) {
  constexpr double kChord[] = {220.0, 277.18, 329.63};
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    // The half-second fade keeps the bed's own start from sounding like a hit.
    const double fadeIn = std::min(1.0, t / 0.5);
    const double tremolo = 1.0 + 0.3 * std::sin(kTwoPi * 0.5 * t);
    double chord = 0;
    for (double f : kChord) chord += std::sin(kTwoPi * f * t);
    out[n] += static_cast<float>(fadeIn * (0.07 * tremolo * chord + 0.02 * noise.Next()));
  }
}

}  // namespace

std::vector<float> Sine(double frequency, double seconds, float amplitude, int rate) {
  // Rounded, since a product a hair below a whole number would otherwise lose a sample.
  std::vector<float> out(static_cast<size_t>(std::llround(seconds * rate)));
  for (size_t n = 0; n < out.size(); ++n)
    out[n] = amplitude * static_cast<float>(std::sin(kTwoPi * frequency * static_cast<double>(n) / rate));
  return out;
}

std::vector<float> StereoSines(double leftHz, double rightHz, double seconds, float amplitude) {
  const std::vector<float> left = Sine(leftHz, seconds, amplitude), right = Sine(rightHz, seconds, amplitude);
  std::vector<float> out(2 * left.size());
  for (size_t n = 0; n < left.size(); ++n) {
    out[2 * n] = left[n];
    out[2 * n + 1] = right[n];
  }
  return out;
}

std::vector<float> Ramp(int64_t frames, float step) {
  std::vector<float> out(static_cast<size_t>(frames));
  for (size_t n = 0; n < out.size(); ++n) out[n] = static_cast<float>(n) * step;
  return out;
}

DrumTrack MakeDrumTrack(double bpm, double seconds, uint32_t seed) {
  DrumTrack track;
  track.samples.assign(static_cast<size_t>(std::llround(seconds * kRate)), 0.0f);
  Noise noise(seed);
  AddBed(track.samples, noise);

  // An eighth note is half a beat: 60 / bpm / 2, or 0.25 s at 120 BPM.
  const double eighth = 30.0 / bpm;
  // The first and last second hold no hits.
  const double start = 1.0, end = seconds - 1.0;
  int step = 0;
  for (double beat = start; beat < end; beat += eighth, ++step) {
    const int inBar = step % 8;
    // True for steps 24 to 31, 56 to 63 and so on.
    const bool fillBar = (step / 8) % 4 == 3;
    // Up to two sixteenths per eighth in the last beat of every fourth bar.
    const int parts = (fillBar && inBar >= 6) ? 2 : 1;
    for (int part = 0; part < parts; ++part) {
      // Up to 5 ms either way. Sixteenths at 170 BPM are 88 ms apart, so hits stay in ascending
      // order.
      const double jitter = (noise.Uniform() - 0.5) * 0.01;
      const auto at = static_cast<int64_t>(std::llround((beat + part * eighth / 2 + jitter) * kRate));
      // The short circuit draws noise only when inBar is 5, so reordering these tests would change
      // the rest of the track.
      const bool kick = inBar == 0 || inBar == 4 || (inBar == 5 && noise.Uniform() < 0.3);
      const bool snare = inBar == 2 || inBar == 6 || part == 1;
      // Some off-beat hats are left out, so the grid is not perfectly regular.
      const bool hat = !(inBar % 2 == 1 && noise.Uniform() < 0.25);
      // A dropped off-beat hat can leave nothing to play; skipping here keeps silent positions out
      // of hits.
      if (!kick && !snare && !hat) continue;
      const float accent = 0.8f + 0.2f * static_cast<float>(noise.Uniform());
      if (kick) AddKick(track.samples, at, 0.8f * accent);
      if (snare) AddSnare(track.samples, at, 0.5f * accent, noise);
      if (hat) AddHat(track.samples, at, 0.3f * accent, noise);
      // Drums that sound together count as one hit.
      track.hits.push_back(at);
    }
  }
  return track;
}

DrumTrack MakeClickTrack(double seconds, double first, double interval) {
  DrumTrack track;
  track.samples.assign(static_cast<size_t>(std::llround(seconds * kRate)), 0.0f);
  Noise noise(7);
  constexpr int kClickFrames = kRate * 5 / 1000;
  // The 10 ms margin leaves room for a whole 5 ms click, as the inner loop does not check the
  // buffer's end.
  for (double t = first; t < seconds - 0.01; t += interval) {
    const auto at = static_cast<int64_t>(std::llround(t * kRate));
    for (int n = 0; n < kClickFrames; ++n) track.samples[static_cast<size_t>(at + n)] = 0.8f * noise.Next();
    track.hits.push_back(at);
  }
  return track;
}

std::shared_ptr<eng::AudioClip> MonoClip(std::string name, std::vector<float> samples, int rate) {
  return eng::AudioClip::FromSamples(std::move(name), std::move(samples), 1, rate);
}

bool WriteSoundFile(const std::string& path, int format, const std::vector<float>& interleaved, int channels,
                    int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
  const bool ok = sf_writef_float(file, interleaved.data(), frames) == frames;
  // sf_close comes first in the condition, so the file is closed even after a short write; either
  // failure answers false.
  return sf_close(file) == 0 && ok;
}

}  // namespace quor::test
