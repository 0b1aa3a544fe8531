/*
 * Turns one-bar text lines into bass notes. Two lines are drawn from the style up front, so that
 * all verses share one riff and all choruses share one; the other sections hold the root or rest.
 * A letter in a line starts a note and names its role, and PitchFor turns that role into a pitch
 * from the bar's chord and the next one.
 */
#include "tools/songgen/BassPart.h"

#include <cctype>

#include "tools/songgen/StepPattern.h"

namespace quor::songgen {
namespace {

// Roots are taken nearest to the middle of this range, 37; fifths and octaves may go above it.
constexpr int kLowest = 31;  // G1
constexpr int kHighest = 43;
constexpr double kGap = 0.03;  // beats of silence before the next note, so repeats re-attack
const std::string kHeldRoot = "R---------------";

int PitchFor(char role, const Key& key, const BarPlan& bar) {
  int root = RootPitchInRange(key, bar.chord, kLowest, kHighest);
  switch (std::toupper(static_cast<unsigned char>(role))) {
    case 'F':
      return root + 7;
    case 'O':
      return root + 12;
    case 'T':
      // The chord's third, as the scale has it: 4 semitones on degree 0 in major, 3 in minor.
      return root + DegreeSemitones(key.mode, bar.chord + 2) - DegreeSemitones(key.mode, bar.chord);
    case 'A': {
      if (bar.nextChord == bar.chord) return root + 7;
      // The scale step next to the coming root, on the side we come from.
      int next = RootPitchInRange(key, bar.nextChord, kLowest, kHighest);
      // In C major from chord 0 to 3 the roots are 36 and 41, so the note is 40, just below; from
      // 0 to 4 the root drops to 31 and the note is 33, just above.
      int side = next > root ? -1 : 1;
      return next + DegreeSemitones(key.mode, bar.nextChord + side) -
             DegreeSemitones(key.mode, bar.nextChord);
    }
    default:
      return root;
  }
}

}  // namespace

std::vector<Note> ComposeBass(const StyleSheet& style, const Key& key, const std::vector<BarPlan>& bars,
                              Rng rng) {
  std::vector<Note> notes;
  if (style.bassLines.empty()) return notes;
  int lines = static_cast<int>(style.bassLines.size());
  const std::string& verseLine = style.bassLines[rng.Range(0, lines - 1)];
  const std::string& chorusLine = style.bassLines[rng.Range(0, lines - 1)];

  for (size_t b = 0; b < bars.size(); ++b) {
    const BarPlan& bar = bars[b];
    const std::string* line = nullptr;
    switch (bar.kind) {
      case SectionKind::Intro:
        // Only a long intro's second half gets a bass, held, to announce the verse.
        if (bar.sectionBars > 4 && bar.index >= bar.sectionBars / 2) line = &kHeldRoot;
        break;
      case SectionKind::Verse:
        line = &verseLine;
        break;
      case SectionKind::Chorus:
        line = &chorusLine;
        break;
      case SectionKind::Break:
      case SectionKind::Outro:
        line = &kHeldRoot;
        break;
    }
    if (!line) continue;
    for (int step = 0; step < kStepsPerBar; ++step) {
      char c = StepAt(*line, step);
      if (!std::isalpha(static_cast<unsigned char>(c))) continue;
      // Case sets only the loudness; PitchFor upper-cases the letter.
      bool soft = std::islower(static_cast<unsigned char>(c));
      float velocity = soft ? 0.55f : (step % 4 == 0 ? 0.95f : 0.85f);
      velocity *= 1.0f + 0.04f * rng.Bipolar();
      double beat = static_cast<double>(b) * kBeatsPerBar + static_cast<double>(step) / kStepsPerBeat;
      double length = static_cast<double>(HeldSteps(*line, step)) / kStepsPerBeat - kGap;
      notes.push_back({beat, length, PitchFor(c, key, bar), velocity});
    }
  }
  return notes;
}

}  // namespace quor::songgen
