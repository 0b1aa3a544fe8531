#pragma once
// Where each bar stands in the song: its section and its chord.
#include <map>
#include <vector>

#include "tools/songgen/Arrangement.h"

namespace quor::songgen {

struct BarPlan {
  SectionKind kind;
  int index;              // bar within its section
  int sectionBars;        // length of that section
  int chord;              // root scale degree
  int nextChord;          // of the following bar; the song's last bar leads back to the tonic
  bool lastBeforeChange;  // last bar of a section followed by a different one
};

using Progressions = std::map<SectionKind, std::vector<int>>;

std::vector<BarPlan> PlanBars(const std::vector<Section>& sections, const Progressions& progressions);

}  // namespace quor::songgen
