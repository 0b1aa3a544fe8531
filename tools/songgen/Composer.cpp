#include "tools/songgen/Composer.h"

#include "tools/songgen/BarPlan.h"
#include "tools/songgen/BassPart.h"
#include "tools/songgen/ChordPart.h"
#include "tools/songgen/DrumPart.h"
#include "tools/songgen/Harmony.h"
#include "tools/songgen/LeadPart.h"
#include "tools/songgen/StyleSheet.h"

namespace quor::songgen {

Score ComposeSong(const SongSpec& spec) {
  // 1. Form: sections of whole phrases covering the length.
  std::vector<Section> sections = PlanSections(BarsToCover(spec.seconds, spec.bpm));

  // 2. Harmony: the chorus has its own progression; intro and outro echo it, the break the verse.
  Key key{spec.tonic, spec.mode};
  Rng rng(spec.seed);
  Rng harmonyRng = rng.Fork("harmony");
  std::vector<int> chorus = ChooseProgression(key.mode, harmonyRng, {});
  std::vector<int> verse = ChooseProgression(key.mode, harmonyRng, chorus);
  Progressions progressions = {{SectionKind::Intro, chorus},
                               {SectionKind::Verse, verse},
                               {SectionKind::Chorus, chorus},
                               {SectionKind::Break, verse},
                               {SectionKind::Outro, chorus}};
  std::vector<BarPlan> bars = PlanBars(sections, progressions);

  // 3. Parts, each from its own stream of the seed.
  StyleSheet style = StyleSheetFor(spec.style);
  Score score;
  score.drums = ComposeDrums(style, bars, rng.Fork("drums"));
  score.bass = ComposeBass(style, key, bars, rng.Fork("bass"));
  score.chords = ComposeChords(style, key, bars, rng.Fork("chords"));
  score.lead = ComposeLead(style, key, bars, rng.Fork("lead"));
  return score;
}

}  // namespace quor::songgen
