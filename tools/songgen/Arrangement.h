#pragma once
// The order of sections through a song, in bars.
#include <string_view>
#include <vector>

namespace quor::songgen {

enum class SectionKind { Intro, Verse, Chorus, Break, Outro };

struct Section {
  SectionKind kind;
  int firstBar;
  int bars;
};

// Whole bars needed to cover the length; the last one is cut by the fade-out.
int BarsToCover(double seconds, double bpm);
std::vector<Section> PlanSections(int totalBars);
std::string_view SectionName(SectionKind kind);

}  // namespace quor::songgen
