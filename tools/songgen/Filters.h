#pragma once
// Small filters shared by the voices and effects.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/songgen/SongSpec.h"

namespace quor::songgen {

// Trapezoidal state-variable filter: stable while its cutoff moves, which the voices' filter
// envelopes need.
class Svf {
 public:
  // resonance 0..1; 1 is close to self-oscillation.
  void Set(float cutoffHz, float resonance) {
    float limit = 0.45f * kSampleRate;
    float fc = std::clamp(cutoffHz, 10.0f, limit);
    g_ = std::tan(std::numbers::pi_v<float> * fc / kSampleRate);
    k_ = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }
  void Process(float in) {
    float v3 = in - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = in - k_ * v1 - v2;
  }
  float Low() const { return low_; }
  float Band() const { return band_; }
  float High() const { return high_; }

 private:
  float g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
  float low_ = 0, band_ = 0, high_ = 0;
};

class OnePole {
 public:
  void Set(float cutoffHz) {
    a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / kSampleRate);
  }
  float Low(float in) { return state_ += a_ * (in - state_); }
  float High(float in) { return in - Low(in); }

 private:
  float a_ = 1.0f;
  float state_ = 0.0f;
};

// exp(-t / seconds) from 1, one frame per Next(); flushed to 0 once inaudible, since
// denormal floats are very slow.
class Decay {
 public:
  explicit Decay(float seconds) : step_(std::exp(-1.0f / (std::max(seconds, 1e-4f) * kSampleRate))) {}
  float Next() {
    float v = value_;
    value_ = value_ * step_;
    if (value_ < 1e-12f) value_ = 0.0f;
    return v;
  }

 private:
  float step_;
  float value_ = 1.0f;
};

}  // namespace quor::songgen
