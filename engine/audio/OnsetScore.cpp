#include "engine/audio/OnsetScore.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {
namespace {

float MedianOf(std::vector<float>& values) {
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(mid), values.end());
  return values[mid];
}

// Strictly above the frame before and not below the one after, so a flat top counts once.
bool IsPeak(const std::vector<float>& odf, int i) {
  const int n = static_cast<int>(odf.size());
  if (i > 0 && !(odf[i] > odf[i - 1])) return false;
  if (i + 1 < n && odf[i] < odf[i + 1]) return false;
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

float OnsetScore(const std::vector<float>& odf, int frame, float songDeviation, float minDeviation) {
  const int n = static_cast<int>(odf.size());
  if (frame < 0 || frame >= n || !IsPeak(odf, frame)) return 0.0f;
  const int lo = std::max(0, frame - kScoreHalfWindow);
  const int hi = std::min(n, frame + kScoreHalfWindow + 1);
  std::vector<float> local(odf.begin() + lo, odf.begin() + hi);
  const float median = MedianOf(local);
  const float rise = odf[static_cast<size_t>(frame)] - median;
  if (!(rise > 0)) return 0.0f;
  for (float& v : local) v = std::fabs(v - median);
  const float deviation = std::max(
      {MedianOf(local), kLevelFloorShare * std::fabs(median), kSongFloorShare * songDeviation, minDeviation});
  if (!(deviation > 0)) return 0.0f;
  return rise / deviation;
}

}  // namespace eng
