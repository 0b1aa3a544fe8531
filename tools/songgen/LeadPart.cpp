#include "tools/songgen/LeadPart.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace quor::songgen {
namespace {

constexpr int kPhraseBars = 4;
constexpr double kMaxNoteBeats = 2.0;
constexpr int kEndingStep = 8;  // a phrase's last note starts on beat 3 of its last bar

using BarRhythm = std::array<bool, kStepsPerBar>;

struct PhraseShape {
  float density;
  int low, high;  // scale degrees from the tonic
  float legato;
};

bool Melodic(SectionKind kind) {
  return kind == SectionKind::Verse || kind == SectionKind::Chorus || kind == SectionKind::Break;
}

PhraseShape ShapeFor(const StyleSheet& style, SectionKind kind) {
  switch (kind) {
    case SectionKind::Chorus:
      return {style.chorusDensity, 1, 9, style.leadLegato};
    case SectionKind::Break:
      return {style.verseDensity * 0.4f, -1, 6, 1.0f};
    default:
      return {style.verseDensity, -3, 6, style.leadLegato};
  }
}

bool IsChordTone(int degree, int chord) {
  int d = ((degree - chord) % 7 + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

// The chord tone nearest to target, searching outwards, upper side first.
int NearestChordTone(int target, int chord) {
  for (int distance = 0; distance < 7; ++distance) {
    if (IsChordTone(target + distance, chord)) return target + distance;
    if (IsChordTone(target - distance, chord)) return target - distance;
  }
  return target;
}

int NearestTonic(int target) {
  int below = target - ((target % 7) + 7) % 7;
  return target - below <= below + 7 - target ? below : below + 7;
}

// Keeps a walking melody inside its range by turning it back at the edges.
int Bounce(int degree, const PhraseShape& shape) {
  if (degree > shape.high) return shape.high - (degree - shape.high);
  if (degree < shape.low) return shape.low + (shape.low - degree);
  return degree;
}

BarRhythm DrawRhythm(Rng& rng, float density, bool breathe) {
  BarRhythm r{};
  // Eighths carry the melody; sixteenths only ornament the denser styles.
  double sixteenth = density > 0.5f ? (density - 0.5f) * 0.6 : 0.0;
  for (int step = 0; step < kStepsPerBar; ++step) {
    double p = step % 4 == 0 ? density * 1.25 : (step % 2 == 0 ? density * 0.8 : sixteenth);
    r[step] = rng.Chance(p);
  }
  if (breathe) std::fill(r.begin() + 12, r.end(), false);
  if (std::none_of(r.begin(), r.end(), [](bool on) { return on; })) r[0] = true;
  return r;
}

// Where a phrase heads in each bar, as a share of its range: the melody walks towards these.
std::array<float, kPhraseBars> DrawContour(Rng& rng) {
  static const std::array<float, kPhraseBars> kContours[] = {
      {0.4f, 0.8f, 0.6f, 0.3f},  // arch
      {0.2f, 0.5f, 0.8f, 0.5f},  // climb
      {0.8f, 0.6f, 0.4f, 0.2f},  // descent
      {0.6f, 0.3f, 0.7f, 0.4f},  // wave
  };
  return kContours[rng.Range(0, 3)];
}

int Towards(int from, int target, Rng& rng) {
  if (target == from) return rng.Chance(0.5) ? 1 : -1;
  return target > from ? 1 : -1;
}

// A strong beat lands on a chord tone a little along the way to the target; staying put is
// allowed but discouraged, so the line keeps moving.
int StrongBeatDegree(int degree, int target, int chord, Rng& rng) {
  int aim = degree + 2 * Towards(degree, target, rng);
  int best = degree;
  double bestScore = 1e9;
  for (int candidate = degree - 4; candidate <= degree + 4; ++candidate) {
    if (!IsChordTone(candidate, chord)) continue;
    double score = std::abs(candidate - aim) + (candidate == degree ? 1.5 : 0.0) + rng.Uniform() * 1.2;
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

// Between strong beats the melody steps through the scale, mostly towards the target.
int PassingDegree(int degree, int target, Rng& rng) {
  int direction = Towards(degree, target, rng);
  if (rng.Chance(0.25)) direction = -direction;
  int size = rng.Chance(0.75) ? 1 : 2;
  return degree + direction * size;
}

// One four-bar phrase: rhythms A B A C, the third bar a sequence of the first on its own chord,
// the last a long note that either resolves to the tonic or stays open.
std::vector<Note> DrawPhrase(Rng rng, const PhraseShape& shape, const std::array<int, kPhraseBars>& chords,
                             bool resolve, double swing) {
  std::array<BarRhythm, kPhraseBars> rhythm;
  rhythm[0] = DrawRhythm(rng, shape.density, false);
  rhythm[1] = DrawRhythm(rng, shape.density, true);
  rhythm[2] = rhythm[0];
  rhythm[3] = DrawRhythm(rng, shape.density, false);
  rhythm[3][0] = true;
  std::fill(rhythm[3].begin() + kEndingStep, rhythm[3].end(), false);
  rhythm[3][kEndingStep] = true;

  struct Onset {
    int bar, step, degree;
  };
  std::vector<Onset> onsets;
  std::vector<int> firstBarMoves;
  std::array<float, kPhraseBars> contour = DrawContour(rng);
  int degree =
      NearestChordTone(shape.low + static_cast<int>(contour[0] * (shape.high - shape.low)), chords[0]);
  int firstBarStart = degree;
  for (int bar = 0; bar < kPhraseBars; ++bar) {
    int target = shape.low + static_cast<int>(contour[bar] * (shape.high - shape.low) + 0.5f);
    bool firstInBar = true;
    size_t move = 0;
    for (int step = 0; step < kStepsPerBar; ++step) {
      if (!rhythm[bar][step]) continue;
      bool ending = bar == kPhraseBars - 1 && step == kEndingStep;
      int previous = degree;
      if (ending) {
        degree = resolve ? NearestTonic(degree) : NearestChordTone(degree + 1, chords[bar]);
      } else if (bar == 2) {
        degree = firstInBar ? NearestChordTone(firstBarStart, chords[bar])
                            : degree + (move < firstBarMoves.size() ? firstBarMoves[move++] : 0);
      } else if (firstInBar || step % 4 == 0) {
        degree = StrongBeatDegree(degree, target, chords[bar], rng);
      } else {
        degree = PassingDegree(degree, target, rng);
      }
      degree = Bounce(degree, shape);
      if (bar == 0) {
        if (firstInBar) {
          firstBarStart = degree;
        } else {
          firstBarMoves.push_back(degree - previous);
        }
      }
      onsets.push_back({bar, step, degree});
      firstInBar = false;
    }
  }

  std::vector<Note> notes;
  for (size_t i = 0; i < onsets.size(); ++i) {
    const Onset& o = onsets[i];
    int at = o.bar * kStepsPerBar + o.step;
    int next = i + 1 < onsets.size() ? onsets[i + 1].bar * kStepsPerBar + onsets[i + 1].step
                                     : kPhraseBars * kStepsPerBar;
    double gap = std::min(static_cast<double>(next - at) / kStepsPerBeat, kMaxNoteBeats);
    double offset = o.step % 2 == 1 ? swing : 0.0;
    float velocity = (o.step % 4 == 0 ? 0.85f : 0.72f) * (1.0f + 0.05f * rng.Bipolar());
    notes.push_back({(at + offset) / kStepsPerBeat, gap * shape.legato - 0.02, o.degree, velocity});
  }
  return notes;
}

}  // namespace

std::vector<Note> ComposeLead(const StyleSheet& style, const Key& key, const std::vector<BarPlan>& bars,
                              Rng rng) {
  int tonicPitch = RootPitchInRange(key, 0, 60, 71) + 12 * style.leadOctaveShift;

  // Phrases come in pairs: open, then resolved; both share their first three bars.
  std::map<SectionKind, std::array<std::vector<Note>, 2>> phrases;
  for (const BarPlan& bar : bars) {
    if (!Melodic(bar.kind) || bar.index != 0 || phrases.count(bar.kind)) continue;
    std::array<int, kPhraseBars> chords{};
    size_t first = static_cast<size_t>(&bar - bars.data());
    for (int i = 0; i < kPhraseBars; ++i) {
      size_t b = first + i;
      chords[i] = b < bars.size() && bars[b].kind == bar.kind ? bars[b].chord : chords[std::max(0, i - 1)];
    }
    PhraseShape shape = ShapeFor(style, bar.kind);
    Rng phraseRng = rng.Fork(static_cast<uint64_t>(bar.kind));
    phrases[bar.kind] = {DrawPhrase(phraseRng, shape, chords, false, style.swing),
                         DrawPhrase(phraseRng, shape, chords, true, style.swing)};
  }

  std::vector<Note> notes;
  for (size_t b = 0; b < bars.size(); ++b) {
    const BarPlan& bar = bars[b];
    if (!Melodic(bar.kind) || bar.index % kPhraseBars != 0) continue;
    const std::vector<Note>& phrase = phrases[bar.kind][(bar.index / kPhraseBars) % 2];
    double start = static_cast<double>(b) * kBeatsPerBar;
    double sectionEnd = static_cast<double>(b - bar.index + bar.sectionBars) * kBeatsPerBar;
    for (const Note& n : phrase) {
      double beat = start + n.beat;
      if (beat >= sectionEnd) break;
      int pitch = tonicPitch + DegreeSemitones(key.mode, n.pitch);
      notes.push_back({beat, std::min(n.length, sectionEnd - beat), pitch, n.velocity});
    }
  }
  return notes;
}

}  // namespace quor::songgen
