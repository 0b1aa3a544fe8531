#include "tools/songgen/Arrangement.h"

#include <cmath>

#include "tools/songgen/Score.h"

namespace quor::songgen {
namespace {

constexpr int kPhraseBars = 4;
// Below this many phrases there is no room for a song's shape: the render is one chorus, so
// previews and tests hear the full groove.
constexpr int kMinPhrasesForSong = 6;
constexpr int kLongSongPhrases = 14;

}  // namespace

int BarsToCover(double seconds, double bpm) {
  if (seconds <= 0.0 || bpm <= 0.0) return 0;
  double barSeconds = kBeatsPerBar * 60.0 / bpm;
  return static_cast<int>(std::ceil(seconds / barSeconds - 1e-9));
}

std::vector<Section> PlanSections(int totalBars) {
  std::vector<Section> sections;
  if (totalBars <= 0) return sections;
  int phrases = totalBars / kPhraseBars;
  if (phrases < kMinPhrasesForSong) {
    sections.push_back({SectionKind::Chorus, 0, totalBars});
    return sections;
  }

  int edge = phrases >= kLongSongPhrases ? 2 : 1;
  int middle = phrases - 2 * edge;
  // The last chorus comes after a break, like a second wind before the end.
  int finalChorus = 2;
  int breakPhrases = 1;
  int body = middle - finalChorus - breakPhrases;

  std::vector<SectionKind> plan(edge, SectionKind::Intro);
  static const SectionKind kCycle[] = {SectionKind::Verse, SectionKind::Verse, SectionKind::Chorus,
                                       SectionKind::Chorus};
  for (int i = 0; i < body; ++i) plan.push_back(kCycle[i % 4]);
  plan.push_back(SectionKind::Break);
  for (int i = 0; i < finalChorus; ++i) plan.push_back(SectionKind::Chorus);
  for (int i = 0; i < edge; ++i) plan.push_back(SectionKind::Outro);

  int bar = 0;
  for (SectionKind kind : plan) {
    if (!sections.empty() && sections.back().kind == kind) {
      sections.back().bars += kPhraseBars;
    } else {
      sections.push_back({kind, bar, kPhraseBars});
    }
    bar += kPhraseBars;
  }
  sections.back().bars += totalBars - bar;  // the remainder rings out in the outro
  return sections;
}

std::string_view SectionName(SectionKind kind) {
  switch (kind) {
    case SectionKind::Intro:
      return "intro";
    case SectionKind::Verse:
      return "verse";
    case SectionKind::Chorus:
      return "chorus";
    case SectionKind::Break:
      return "break";
    case SectionKind::Outro:
      return "outro";
  }
  return "unknown";
}

}  // namespace quor::songgen
