#pragma once
// The drum track: the style's groove, thinned or filled by section.
#include <vector>

#include "tools/songgen/BarPlan.h"
#include "tools/songgen/Rng.h"
#include "tools/songgen/Score.h"
#include "tools/songgen/StyleSheet.h"

namespace quor::songgen {

std::vector<DrumHit> ComposeDrums(const StyleSheet& style, const std::vector<BarPlan>& bars, Rng rng);

}  // namespace quor::songgen
