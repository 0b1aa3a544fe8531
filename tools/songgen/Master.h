#pragma once
// The last stage of a mix: level, peak limiting and the fade-out.
#include <vector>

#include "tools/songgen/StereoBuffer.h"

namespace quor::songgen {

constexpr float kPeakCeiling = 0.891f;  // -1 dBFS, headroom for the MP3 encoder's overshoot

// Brings the mix to a common loudness, limits its peaks to kPeakCeiling and fades out its last
// fadeSeconds.
void MasterMix(StereoBuffer& mix, double fadeSeconds);

// Gain per frame that keeps |sample| * gain <= ceiling, ramping down ahead of each peak and
// recovering slowly after it.
std::vector<float> LimiterGain(const StereoBuffer& mix, float ceiling);

}  // namespace quor::songgen
