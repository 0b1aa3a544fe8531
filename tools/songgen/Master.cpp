#include "tools/songgen/Master.h"

#include <algorithm>
#include <cmath>

#include "tools/songgen/Filters.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {
namespace {

constexpr float kTargetRms = 0.17f;  // about -15 dBFS before limiting
constexpr float kMaxGain = 8.0f;     // a near-silent mix is not pumped up into noise
constexpr float kDcCornerHz = 18.0f;
constexpr float kLimiterAttack = 0.002f;  // seconds to pull the gain fully down
constexpr float kLimiterRelease = 0.12f;  // seconds to let it fully back up

void RemoveDc(StereoBuffer& mix) {
  OnePole left, right;
  left.Set(kDcCornerHz);
  right.Set(kDcCornerHz);
  for (int i = 0; i < mix.Frames(); ++i) {
    mix.left[i] = left.High(mix.left[i]);
    mix.right[i] = right.High(mix.right[i]);
  }
}

void Normalise(StereoBuffer& mix) {
  double sum = 0.0;
  for (int i = 0; i < mix.Frames(); ++i) {
    sum += static_cast<double>(mix.left[i]) * mix.left[i] + static_cast<double>(mix.right[i]) * mix.right[i];
  }
  if (mix.Frames() == 0 || sum <= 0.0) return;
  float rms = static_cast<float>(std::sqrt(sum / (2.0 * mix.Frames())));
  float gain = std::min(kTargetRms / rms, kMaxGain);
  for (int i = 0; i < mix.Frames(); ++i) {
    mix.left[i] *= gain;
    mix.right[i] *= gain;
  }
}

void FadeOut(StereoBuffer& mix, double fadeSeconds) {
  int frames = std::min(mix.Frames(), static_cast<int>(fadeSeconds * kSampleRate));
  int start = mix.Frames() - frames;
  for (int i = 0; i < frames; ++i) {
    // Squared, so that the fall sounds even to the ear rather than to a meter.
    float x = 1.0f - static_cast<float>(i + 1) / frames;
    float gain = x * x;
    mix.left[start + i] *= gain;
    mix.right[start + i] *= gain;
  }
}

}  // namespace

std::vector<float> LimiterGain(const StereoBuffer& mix, float ceiling) {
  int n = mix.Frames();
  std::vector<float> gain(n, 1.0f);
  for (int i = 0; i < n; ++i) {
    float peak = std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i]));
    if (peak > ceiling) gain[i] = ceiling / peak;
  }
  // Backwards: reach each peak's gain by a ramp that starts before it.
  float attackStep = 1.0f / (kLimiterAttack * kSampleRate);
  for (int i = n - 2; i >= 0; --i) gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
  // Forwards: recover slowly, so the limiter does not flutter on bass waves.
  float releaseStep = 1.0f / (kLimiterRelease * kSampleRate);
  for (int i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + releaseStep);
  return gain;
}

void MasterMix(StereoBuffer& mix, double fadeSeconds) {
  RemoveDc(mix);
  Normalise(mix);
  std::vector<float> gain = LimiterGain(mix, kPeakCeiling);
  for (int i = 0; i < mix.Frames(); ++i) {
    mix.left[i] = std::clamp(mix.left[i] * gain[i], -kPeakCeiling, kPeakCeiling);
    mix.right[i] = std::clamp(mix.right[i] * gain[i], -kPeakCeiling, kPeakCeiling);
  }
  FadeOut(mix, fadeSeconds);
}

}  // namespace quor::songgen
