#include "engine/audio/BandFlux.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// Band levels are log10(1 + kCompression * amplitude): a band 80 dB below full scale sits near
// 0.3, one at full scale near 4. Measured: a tenth of this loses soft chord changes in a mix, ten
// times more lets an MP3's quiet noise count.
constexpr float kCompression = 10000.0f;

// log10 for x >= 1 to within 1e-4, some ten times faster than the library's: the exponent from
// the float's bits, the mantissa's log from a short series in (m - 1) / (m + 1).
float FastLog10(float x) {
  uint32_t bits = std::bit_cast<uint32_t>(x);
  const int exponent = static_cast<int>((bits >> 23) & 0xff) - 127;
  bits = (bits & 0x007fffffu) | 0x3f800000u;  // mantissa in [1, 2)
  const float m = std::bit_cast<float>(bits);
  const float z = (m - 1.0f) / (m + 1.0f), z2 = z * z;
  const float ln = 2.0f * z * (1.0f + z2 * (1.0f / 3 + z2 * (1.0f / 5 + z2 * (1.0f / 7))));
  constexpr float kLog10Of2 = 0.30102999566f, kLog10OfE = 0.43429448190f;
  return static_cast<float>(exponent) * kLog10Of2 + ln * kLog10OfE;
}

}  // namespace

BandFlux::BandFlux(int fftSize, int rate) {
  // A Hann window sums to half its length, so a sine of amplitude A peaks at A * fftSize / 4.
  magnitudeScale_ = 4.0f / static_cast<float>(fftSize);
  const int bins = fftSize / 2 + 1;
  const float binHz = static_cast<float>(rate) / static_cast<float>(fftSize);
  // Centre bins on the log scale, each bin at most once: low bands are single bins.
  std::vector<int> centres;
  for (int k = 0;; ++k) {
    const float hz = kLowestHz * std::pow(2.0f, static_cast<float>(k) / kBandsPerOctave);
    if (hz > kHighestHz || hz >= static_cast<float>(rate) / 2) break;
    const int bin = static_cast<int>(std::lround(hz / binHz));
    if (bin >= 1 && bin < bins - 1 && (centres.empty() || bin > centres.back())) centres.push_back(bin);
  }
  // Triangles from the centre before to the centre after.
  for (size_t c = 1; c + 1 < centres.size(); ++c) {
    const int lo = centres[c - 1], mid = centres[c], hi = centres[c + 1];
    Band band;
    band.firstBin = lo + 1;
    float sum = 0;
    for (int bin = lo + 1; bin < hi; ++bin) {
      const float w = bin <= mid ? static_cast<float>(bin - lo) / static_cast<float>(mid - lo)
                                 : static_cast<float>(hi - bin) / static_cast<float>(hi - mid);
      band.weights.push_back(w);
      sum += w;
    }
    for (float& w : band.weights) w /= sum;
    bands_.push_back(std::move(band));
    if (static_cast<float>(mid) * binHz <= kGuardTopHz) guardedBands_ = bands_.size();
  }
  levels_.assign((kLag + 1) * bands_.size(), 0.0f);
}

float BandFlux::Next(const float* magnitudes) {
  const size_t n = bands_.size();
  float* current = levels_.data() + static_cast<size_t>(frame_ % (kLag + 1)) * n;
  const float* before = levels_.data() + static_cast<size_t>((frame_ + 1) % (kLag + 1)) * n;  // kLag ago
  ++frame_;
  for (size_t b = 0; b < n; ++b) {
    const Band& band = bands_[b];
    float sum = 0;
    for (size_t k = 0; k < band.weights.size(); ++k)
      sum += band.weights[k] * magnitudes[static_cast<size_t>(band.firstBin) + k];
    current[b] = FastLog10(1.0f + kCompression * magnitudeScale_ * sum);
  }
  float flux = 0;
  for (size_t b = 0; b < n; ++b) {
    float reference = before[b];
    if (b < guardedBands_) {
      if (b > 0) reference = std::max(reference, before[b - 1]);
      if (b + 1 < n) reference = std::max(reference, before[b + 1]);
    }
    flux += std::max(0.0f, current[b] - reference);
  }
  return flux;
}

}  // namespace eng
