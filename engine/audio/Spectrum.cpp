/*
 * Checks spectrum requests and turns a run of samples into scaled magnitudes: window, forward FFT,
 * then the lower half of the bins. ComputeSpectrum does not check size itself, so
 * IsValidSpectrumRequest has to come first.
 */
#include "engine/audio/Spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/Fft.h"
#include "engine/kernel/Log.h"

namespace eng {
namespace {

// Four-term Blackman-Harris: side lobes below -92 dB, so a loud tone does not bury its neighbours.
double BlackmanHarris(int i, int n) {
  constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
  // Dividing by n - 1 makes the window symmetric: the first and last samples both get weight
  // 0.00006, and those near the middle almost 1.
  const double x = 2.0 * std::numbers::pi * i / (n - 1);
  return a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x);
}

}  // namespace

bool IsValidSpectrumRequest(int size, int channel) {
  if (!IsPowerOfTwo(size) || size < kMinSpectrumSize || size > kMaxSpectrumSize) {
    Log::Error("audio: spectrum size " + std::to_string(size) + " is not a power of two from " +
               std::to_string(kMinSpectrumSize) + " to " + std::to_string(kMaxSpectrumSize));
    return false;
  }
  if (channel != 0 && channel != 1) {
    Log::Error("audio: spectrum channel " + std::to_string(channel) + " is neither 0 (left) nor 1 (right)");
    return false;
  }
  return true;
}

void ComputeSpectrum(const float* samples, int size, float* out) {
  const int n = 2 * size;
  std::vector<std::complex<float>> bins(static_cast<size_t>(n));
  double windowSum = 0;
  for (int i = 0; i < n; ++i) {
    const double w = BlackmanHarris(i, n);
    windowSum += w;
    bins[static_cast<size_t>(i)] = std::complex<float>(static_cast<float>(samples[i] * w), 0.0f);
  }
  ForwardFft(bins);
  // A real sine splits evenly between bin k and its mirror n - k, hence the 2. Bin 0 has no
  // mirror, so a constant 0.5 reads 1.0.
  const float scale = static_cast<float>(2.0 / windowSum);
  for (int k = 0; k < size; ++k) out[k] = std::abs(bins[static_cast<size_t>(k)]) * scale;
}

}  // namespace eng
