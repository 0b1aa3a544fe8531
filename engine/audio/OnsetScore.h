#pragma once
// Puts an onset function (one raw value per detection hop, on whatever scale the detection
// method has) on a fixed scale: a hop's score says how far it stands out from its surroundings.
//
//   score(i) = (odf[i] - m) / d   when odf[i] is the peak of its neighbourhood and above m, else 0
//
// m is the median of odf over about a second around hop i (kScoreHalfWindow hops each side) and d
// the median absolute deviation from m there: both robust, so a dense drum part (a peak every
// few hops) does not raise its own yardstick. d never falls below four floors: a share of m (a
// steady tone's wobble is no onset), a share of the whole song's mean absolute deviation (the
// noise of a quiet passage or of a silent background is no onset), the method's own floor in
// raw units (a rise too small to hear) and a share of the loudest rise around (a ghost note
// between the hits that carry a busy groove is no tile). So 3.0 reads "three typical deviations
// above the local level, and at least a fifth of the loudest onset nearby", whatever the method
// and the loudness.
#include <vector>

namespace eng {

constexpr int kScoreHalfWindow = 45;  // hops of 490 samples: about a second in all
// A peak is the largest value this many hops either side (about 33 ms): one attack, one onset.
constexpr int kPeakRadius = 3;
constexpr float kLevelFloorShare = 0.05f;
constexpr float kSongFloorShare = 0.1f;
// Measured: at 0.07 the shipped songs at 138 to 170 BPM chart at under 200 notes a minute while
// the test set keeps over 0.7 of its drum hits; at 0.1 soft hats are lost wholesale.
constexpr float kLoudestShare = 0.07f;

// Mean absolute deviation of the whole function from its median: the song's own yardstick.
float SongDeviation(const std::vector<float>& odf);
float OnsetScore(const std::vector<float>& odf, int hop, float songDeviation, float minDeviation);
// Where between its neighbours the peak at hop lies, from -0.5 to 0.5 hops (a parabola through
// the three values).
float PeakOffset(const std::vector<float>& odf, int hop);

}  // namespace eng
