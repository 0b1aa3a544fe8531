#pragma once
// The melody: four-bar phrases drawn per section kind, so that a chorus comes back the same.
#include <vector>

#include "tools/songgen/BarPlan.h"
#include "tools/songgen/Harmony.h"
#include "tools/songgen/Rng.h"
#include "tools/songgen/Score.h"
#include "tools/songgen/StyleSheet.h"

namespace quor::songgen {

std::vector<Note> ComposeLead(const StyleSheet& style, const Key& key, const std::vector<BarPlan>& bars,
                              Rng rng);

}  // namespace quor::songgen
