/*
 * Measures how far one hop of an onset function stands above its surroundings and where between
 * hops its peak lies. SongDeviation reduces the whole function to one number, which the caller
 * hands to OnsetScore as one of the floors under the local deviation. Nothing is kept between
 * calls, and the input stays unchanged because medians are taken on copies.
 */
#include "engine/audio/OnsetScore.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {
namespace {

// Reorders values, which must not be empty. An even count gives the upper middle value: 3 for 1,
// 2, 3, 4.
float MedianOf(std::vector<float>& values) {
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(mid), values.end());
  return values[mid];
}

// Strictly above every value before it in reach and not below any after it, so a flat top
// counts once.
bool IsPeak(const std::vector<float>& odf, int i) {
  const int n = static_cast<int>(odf.size());
  const float value = odf[static_cast<size_t>(i)];
  for (int k = std::max(0, i - kPeakRadius); k < i; ++k)
    if (!(value > odf[static_cast<size_t>(k)])) return false;
  for (int k = i + 1; k <= std::min(n - 1, i + kPeakRadius); ++k)
    if (value < odf[static_cast<size_t>(k)]) return false;
  return true;
}

}  // namespace

float SongDeviation(const std::vector<float>& odf) {
  if (odf.empty()) return 0.0f;
  std::vector<float> copy = odf;
  const float median = MedianOf(copy);
  double sum = 0;
  for (float v : odf) sum += std::fabs(v - median);
  return static_cast<float>(sum / static_cast<double>(odf.size()));
}

float OnsetScore(const std::vector<float>& odf, int hop, float songDeviation, float minDeviation) {
  const int n = static_cast<int>(odf.size());
  if (hop < 0 || hop >= n || !IsPeak(odf, hop)) return 0.0f;
  // Near either end the window is cut short, not padded: hop 0 of a long function sees 46 values
  // instead of 91.
  const int lo = std::max(0, hop - kScoreHalfWindow);
  const int hi = std::min(n, hop + kScoreHalfWindow + 1);
  std::vector<float> local(odf.begin() + lo, odf.begin() + hi);
  const float median = MedianOf(local);
  const float rise = odf[static_cast<size_t>(hop)] - median;
  if (!(rise > 0)) return 0.0f;
  // Taken before the loop below overwrites local with deviations. As loudest is at least rise,
  // this floor caps the score at 1 / 0.07, about 14.3.
  const float loudest = *std::max_element(local.begin(), local.end()) - median;
  for (float& v : local) v = std::fabs(v - median);
  const float deviation = std::max({MedianOf(local), kLevelFloorShare * std::fabs(median),
                                    kSongFloorShare * songDeviation, minDeviation, kLoudestShare * loudest});
  if (!(deviation > 0)) return 0.0f;
  return rise / deviation;
}

}  // namespace eng

namespace eng {

float PeakOffset(const std::vector<float>& odf, int hop) {
  const int n = static_cast<int>(odf.size());
  if (hop <= 0 || hop + 1 >= n) return 0.0f;
  const float before = odf[static_cast<size_t>(hop - 1)], at = odf[static_cast<size_t>(hop)],
              after = odf[static_cast<size_t>(hop + 1)];
  const float curvature = before - 2 * at + after;
  if (!(curvature < 0)) return 0.0f;
  // Values 1, 4, 3 have curvature -4 and give 0.25, towards the larger neighbour.
  return std::clamp(0.5f * (before - after) / curvature, -0.5f, 0.5f);
}

}  // namespace eng
