#include "engine/audio/BandFlux.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Band levels are log10(1 + kCompression * amplitude): a band 80 dB below full scale sits near
// 0.3, one at full scale near 4. Measured: a tenth of this loses soft chord changes in a mix, ten
// times more lets an MP3's quiet noise count.
constexpr float kCompression = 10000.0f;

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
  }
  current_.assign(bands_.size(), 0.0f);
  previous_.assign(bands_.size(), 0.0f);
}

float BandFlux::Next(const float* magnitudes) {
  const size_t n = bands_.size();
  for (size_t b = 0; b < n; ++b) {
    const Band& band = bands_[b];
    float sum = 0;
    for (size_t k = 0; k < band.weights.size(); ++k)
      sum += band.weights[k] * magnitudes[static_cast<size_t>(band.firstBin) + k];
    current_[b] = std::log10(1.0f + kCompression * magnitudeScale_ * sum);
  }
  float flux = 0;
  for (size_t b = 0; b < n; ++b) {
    float before = previous_[b];
    if (b > 0) before = std::max(before, previous_[b - 1]);
    if (b + 1 < n) before = std::max(before, previous_[b + 1]);
    flux += std::max(0.0f, current_[b] - before);
  }
  std::swap(current_, previous_);
  return flux;
}

}  // namespace eng
