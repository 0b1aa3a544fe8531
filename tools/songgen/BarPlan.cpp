/*
 * Lays the sections end to end as one entry per bar: a first pass gives each bar its place and
 * chord, a second copies in the following bar's chord, across section borders too.
 */
#include "tools/songgen/BarPlan.h"

namespace quor::songgen {

std::vector<BarPlan> PlanBars(const std::vector<Section>& sections, const Progressions& progressions) {
  std::vector<BarPlan> bars;
  for (size_t s = 0; s < sections.size(); ++s) {
    const Section& section = sections[s];
    auto found = progressions.find(section.kind);
    const std::vector<int> tonic = {0};
    // A missing or empty progression falls back to the tonic, which keeps the modulo below off
    // zero.
    const std::vector<int>& chords =
        found != progressions.end() && !found->second.empty() ? found->second : tonic;
    bool changes = s + 1 < sections.size() && sections[s + 1].kind != section.kind;
    for (int i = 0; i < section.bars; ++i) {
      bars.push_back(
          {section.kind, i, section.bars, chords[i % chords.size()], 0, changes && i == section.bars - 1});
    }
  }
  for (size_t b = 0; b < bars.size(); ++b) bars[b].nextChord = b + 1 < bars.size() ? bars[b + 1].chord : 0;
  return bars;
}

}  // namespace quor::songgen
