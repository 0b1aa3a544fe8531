#pragma once
// Puts an onset function (one raw value per frame, on whatever scale the detection method has)
// on a fixed scale: a frame's score says how far it stands out from its surroundings.
//
//   score(i) = (odf[i] - m) / d   when odf[i] is a local peak above m, else 0
//
// m is the median of odf over about a second around frame i (kScoreHalfWindow frames each side)
// and d the median absolute deviation from m there: both robust, so a dense drum part (a peak
// every few frames) does not raise its own yardstick. d never falls below three floors: a share
// of m (a steady tone's wobble is no onset), a share of the whole song's mean absolute deviation
// (the noise of a quiet passage or of a silent background is no onset) and the method's own
// floor in raw units (a rise too small to hear). So 3.0 reads "three typical deviations above
// the local level", whatever the method and the loudness.
#include <vector>

namespace eng {

constexpr int kScoreHalfWindow = 15;  // frames of 1470 samples: about a second in all
constexpr float kLevelFloorShare = 0.05f;
constexpr float kSongFloorShare = 0.1f;

// Mean absolute deviation of the whole function from its median: the song's own yardstick.
float SongDeviation(const std::vector<float>& odf);
float OnsetScore(const std::vector<float>& odf, int frame, float songDeviation, float minDeviation);

}  // namespace eng
