/*
 * Plays every bar's chord in one of three ways: held, struck in a rhythm, or run up and down. Each
 * bar gets its voicing first, and that voicing is kept for the next bar, so the bars must be
 * handled in order. The section then sets the loudness, and the way of playing sets the onsets and
 * lengths.
 */
#include "tools/songgen/ChordPart.h"

#include "tools/songgen/StepPattern.h"

namespace quor::songgen {
namespace {

constexpr double kStabShare = 0.9;  // struck chords sound for this share of their steps
constexpr double kArpNote = 0.2;    // beats

float SectionVelocity(SectionKind kind) {
  switch (kind) {
    case SectionKind::Intro:
      return 0.55f;
    case SectionKind::Verse:
      return 0.7f;
    case SectionKind::Chorus:
      return 0.9f;
    case SectionKind::Break:
      return 0.75f;
    case SectionKind::Outro:
      return 0.6f;
  }
  return 0.7f;
}

std::vector<int> Voicing(const StyleSheet& style, const Key& key, int chord,
                         const std::vector<int>& previous) {
  // Power chords are root, fifth and octave placed by the root alone, so the previous voicing and
  // the sevenths setting play no part.
  if (style.powerChords) {
    int root = RootPitchInRange(key, chord, style.chordCenter - 6, style.chordCenter + 5);
    return {root, root + 7, root + 12};
  }
  return VoiceChord(key, chord, style.sevenths, style.chordCenter, previous);
}

void Strike(std::vector<Note>& notes, const std::vector<int>& pitches, double beat, double length,
            float velocity) {
  for (int pitch : pitches) notes.push_back({beat, length, pitch, velocity});
}

}  // namespace

std::vector<Note> ComposeChords(const StyleSheet& style, const Key& key, const std::vector<BarPlan>& bars,
                                Rng rng) {
  std::vector<Note> notes;
  std::vector<int> previous;
  for (size_t b = 0; b < bars.size(); ++b) {
    const BarPlan& bar = bars[b];
    std::vector<int> pitches = Voicing(style, key, bar.chord, previous);
    previous = pitches;
    double barBeat = static_cast<double>(b) * kBeatsPerBar;
    // One draw per bar, so that all notes of the bar share the same small change in loudness.
    float velocity = SectionVelocity(bar.kind) * (1.0f + 0.03f * rng.Bipolar());
    // Breaks hold their chords whatever the style, to let the song breathe.
    ChordPlay play = bar.kind == SectionKind::Break && style.chordPlay == ChordPlay::Arpeggio
                         ? ChordPlay::Sustain
                         : style.chordPlay;
    // Only an arpeggio changes to held chords in a break; a rhythmic style keeps its pattern
    // there.
    switch (play) {
      case ChordPlay::Sustain:
        Strike(notes, pitches, barBeat, kBeatsPerBar - 0.05, velocity);
        break;
      case ChordPlay::Rhythm:
        for (int step = 0; step < kStepsPerBar; ++step) {
          char c = StepAt(style.chordRhythm, step);
          if (c != 'X' && c != 'x') continue;
          double length = HeldSteps(style.chordRhythm, step) * kStabShare / kStepsPerBeat;
          Strike(notes, pitches, barBeat + static_cast<double>(step) / kStepsPerBeat, length,
                 velocity * (c == 'X' ? 1.0f : 0.7f));
        }
        break;
      case ChordPlay::Arpeggio: {
        std::vector<int> run = pitches;
        // Pitches 60, 64, 67 become 60, 64, 67, 72, 67, 64. Six entries don't fit the bar evenly,
        // and the run starts again from its lowest note at each bar line.
        run.push_back(pitches.front() + 12);
        // Up and back down without repeating the turning points.
        for (int i = static_cast<int>(pitches.size()) - 1; i > 0; --i) run.push_back(pitches[i]);
        for (int step = 0; step < kStepsPerBar; ++step) {
          float accent = step % 4 == 0 ? 1.0f : 0.75f;
          notes.push_back({barBeat + static_cast<double>(step) / kStepsPerBeat, kArpNote,
                           run[step % run.size()], velocity * accent});
        }
        break;
      }
    }
  }
  return notes;
}

}  // namespace quor::songgen
