#pragma once
// The harmony part: held, struck in the style's rhythm, or arpeggiated.
#include <vector>

#include "tools/songgen/BarPlan.h"
#include "tools/songgen/Harmony.h"
#include "tools/songgen/Rng.h"
#include "tools/songgen/Score.h"
#include "tools/songgen/StyleSheet.h"

namespace quor::songgen {

std::vector<Note> ComposeChords(const StyleSheet& style, const Key& key, const std::vector<BarPlan>& bars,
                                Rng rng);

}  // namespace quor::songgen
