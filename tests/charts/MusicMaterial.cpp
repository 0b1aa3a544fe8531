/*
 * Composes test tracks whose onset times are known because they are recorded as the notes are
 * placed. A TrackBuilder owns one track: the pattern functions (Melody, ChordChanges, DrumBeat,
 * BassLine, PadChords) call its Tone and Hit, which render into the shared stereo buffer and note
 * the start times, and Finish then scales the mix and tidies the onsets. MakeMusicSet layers these
 * patterns into tracks with fixed seeds. MakeClickMusic bypasses the builder and writes its
 * samples directly.
 */
#include "tests/charts/MusicMaterial.h"

#include <algorithm>
#include <cmath>

#include "tools/songgen/DrumSynth.h"
#include "tools/songgen/Rng.h"
#include "tools/songgen/SongSpec.h"
#include "tools/songgen/ToneSynth.h"

namespace quor::test {
namespace {

using songgen::Drum;
using songgen::Rng;
using songgen::TonePatch;
using songgen::Wave;

// A beat lasts about 0.513 s and an eighth about 0.256 s, far more than kSameOnset, so
// neighbouring eighths stay separate onsets.
constexpr double kBeat = 60.0 / 117;  // a tempo whose beats fall anywhere between analysis frames
constexpr double kEighth = kBeat / 2;
constexpr float kPeak = 0.8f;  // loudest sample of a finished track
constexpr double kFirstNote = 0.5;

int Frame(double seconds) {
  return static_cast<int>(std::lround(seconds * songgen::kSampleRate));
}

// Collects one track. Notes may be added in any order, since Finish sorts the onsets, but Finish
// must come last and only once because it moves the track out.
class TrackBuilder {
 public:
  TrackBuilder(std::string name, double seconds, uint64_t seed) : rng_(seed) {
    track_.name = std::move(name);
    track_.audio = songgen::StereoBuffer(Frame(seconds));
  }

  Rng& rng() { return rng_; }
  double seconds() const { return track_.audio.Frames() / static_cast<double>(songgen::kSampleRate); }

  void Tone(const TonePatch& patch, float pitch, double start, double gate, float velocity, float pan,
            bool attack = true) {
    // The counter gives each tone and hit its own fork number, so repeated notes do not share one
    // random stream. Adding a note in the middle shifts the numbers of those after it.
    songgen::RenderTone(patch, pitch, Frame(start), Frame(gate), velocity, pan, rng_.Fork(counter_++),
                        track_.audio);
    // Callers pass false for tones that swell in, which leaves them in the audio but out of the
    // expected onsets.
    if (attack) track_.onsets.push_back(start);
  }

  void Hit(const songgen::DrumKit& kit, Drum drum, double start, float velocity, float pan = 0.0f) {
    // Equal-power panning: the squares of the two gains add up to 1. Pan 0 gives 0.707 on both
    // sides; pan 0.3 gives about 0.59 left and 0.81 right.
    const float left = std::sqrt(0.5f * (1.0f - pan)), right = std::sqrt(0.5f * (1.0f + pan));
    track_.audio.AddMono(songgen::RenderDrum(kit, drum, velocity, rng_.Fork(counter_++)), Frame(start), left,
                         right);
    track_.onsets.push_back(start);
  }

  MusicTrack Finish() {
    float peak = 0;
    for (size_t n = 0; n < track_.audio.left.size(); ++n)
      peak = std::max({peak, std::fabs(track_.audio.left[n]), std::fabs(track_.audio.right[n])});
    // A silent track is left as it is, which avoids dividing by zero. Both channels get the same
    // factor, so the stereo balance holds.
    if (peak > 0) {
      for (float& v : track_.audio.left) v *= kPeak / peak;
      for (float& v : track_.audio.right) v *= kPeak / peak;
    }
    std::sort(track_.onsets.begin(), track_.onsets.end());
    std::vector<double> merged;
    // Each time is compared with the last one kept, not with its direct neighbour: of 0.50, 0.52
    // and 0.54, 0.52 is dropped and 0.54 stays, being 0.04 s after 0.50. The four notes of a chord
    // become one onset this way.
    for (double t : track_.onsets)
      if (merged.empty() || t - merged.back() >= kSameOnset) merged.push_back(t);
    track_.onsets = std::move(merged);
    return std::move(track_);
  }

 private:
  MusicTrack track_;
  Rng rng_;
  uint64_t counter_ = 0;
};

TonePatch Pluck() {
  TonePatch p;
  p.wave = Wave::Saw;
  p.unison = 3;
  p.detuneCents = 14.0f;  // the voices beat against each other as the note rings
  p.width = 0.5f;
  p.amp = {0.002f, 1.2f, 0.0f, 0.5f};
  p.cutoffHz = 900.0f;
  p.cutoffEnvHz = 6000.0f;
  p.filterDecay = 0.12f;
  p.gain = 0.5f;
  return p;
}

TonePatch Struck() {
  TonePatch p;
  p.wave = Wave::Fm;
  p.fmRatio = 3.5f;  // inharmonic, like a bell: its partials beat
  p.fmIndex = 2.0f;
  p.fmDecay = 0.6f;
  p.amp = {0.001f, 2.0f, 0.0f, 0.8f};
  p.gain = 0.5f;
  return p;
}

TonePatch Keys() {
  TonePatch p;
  p.wave = Wave::Saw;
  p.unison = 2;
  p.detuneCents = 8.0f;
  p.width = 0.4f;
  p.amp = {0.004f, 0.9f, 0.25f, 0.3f};
  p.cutoffHz = 1500.0f;
  p.cutoffEnvHz = 3000.0f;
  p.filterDecay = 0.25f;
  p.gain = 0.3f;
  return p;
}

TonePatch Bass() {
  TonePatch p;
  p.wave = Wave::Saw;
  p.amp = {0.003f, 0.3f, 0.6f, 0.08f};
  p.cutoffHz = 300.0f;
  p.cutoffEnvHz = 1200.0f;
  p.filterDecay = 0.08f;
  p.sub = 0.5f;
  p.gain = 0.6f;
  return p;
}

TonePatch Pad() {
  TonePatch p;
  p.wave = Wave::Saw;
  p.unison = 5;
  p.detuneCents = 24.0f;
  p.width = 0.8f;
  // The first value is 1.2 here and 0.6 in Singer, against 0.004 or less in the other patches.
  // These two are played with attack set to false, so a fast start here would put a sound in the
  // track that its onsets do not list.
  p.amp = {1.2f, 1.0f, 1.0f, 1.5f};
  p.cutoffHz = 1400.0f;
  p.gain = 0.25f;
  return p;
}

TonePatch Singer() {
  TonePatch p;
  p.wave = Wave::Saw;
  p.amp = {0.6f, 1.0f, 1.0f, 0.5f};
  p.cutoffHz = 6000.0f;  // bright, like a voice: its upper partials wobble across many bands
  p.vibratoHz = 5.5f;
  p.vibratoCents = 100.0f;  // a wide vibrato, a semitone either way
  p.gain = 0.5f;
  return p;
}

// Pitches of A minor pentatonic from A3 up two octaves.
float ScalePitch(Rng& rng) {
  static constexpr int kSteps[] = {57, 60, 62, 64, 67, 69, 72, 74, 76, 79, 81};
  return static_cast<float>(kSteps[rng.Range(0, static_cast<int>(std::size(kSteps)) - 1)]);
}

// A melody of overlapping notes on eighths, quarters and dotted quarters, off the beat too.
void Melody(TrackBuilder& b, const TonePatch& patch, double ring, double end, float velocityFloor) {
  // Quarters and dotted quarters fill two slots each and eighths one. Every step is a whole number
  // of eighths, so the melody stays on the grid of the drums and chords. The longest step is about
  // 0.77 s, below the shortest ring used, 1.2 s, so notes overlap.
  static constexpr double kSteps[] = {kEighth, kBeat, kBeat, 1.5 * kBeat, kEighth * 3};
  for (double t = kFirstNote; t < end;
       t += kSteps[b.rng().Range(0, static_cast<int>(std::size(kSteps)) - 1)]) {
    // Maps the draw onto the range from the floor to 1: a draw of 0.5 with a floor of 0.35 gives
    // 0.675.
    const float velocity = velocityFloor + (1.0f - velocityFloor) * static_cast<float>(b.rng().Uniform());
    b.Tone(patch, ScalePitch(b.rng()), t, ring, velocity, b.rng().Bipolar() * 0.3f);
  }
}

constexpr int kChords[][4] = {{57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}, {52, 55, 59, 64}};

// Chords struck on the beat and pushed an eighth early, each ringing into the next.
void ChordChanges(TrackBuilder& b, const TonePatch& patch, double end, float velocity) {
  // The widest gap is three eighths, about 0.77 s, so the 1.2 s gate below always reaches past the
  // next strike.
  static constexpr double kBarTimes[] = {0.0, 3 * kEighth, 4 * kEighth, 7 * kEighth};  // bar of 4 beats
  int chord = 0;
  for (double bar = kFirstNote; bar < end; bar += 4 * kBeat) {
    for (double at : kBarTimes) {
      if (bar + at >= end) break;
      for (int pitch : kChords[chord % 4])
        b.Tone(patch, static_cast<float>(pitch), bar + at, 1.2, velocity, 0.0f);
      // The chord moves on with each strike, not each bar, so a full bar runs through all four.
      ++chord;
    }
  }
}

// Kick, snare and eighth hats; every fourth bar drops the hats and plays a snare fill on eighths.
void DrumBeat(TrackBuilder& b, const songgen::DrumKit& kit, double end, float hats) {
  int bar = 0;
  for (double start = kFirstNote; start < end; start += 4 * kBeat, ++bar) {
    for (int e = 0; e < 8; ++e) {
      const double t = start + e * kEighth;
      if (t >= end) break;
      // Bars count from 0, so fills fall in bars 3, 7, 11 and so on, over their last four eighths.
      // The fill snares grow from 0.6 to 0.9. Each eighth has a hat or a snare, so each one is an
      // onset.
      const bool fill = bar % 4 == 3 && e >= 4;
      if (e == 0 || e == 5) b.Hit(kit, Drum::Kick, t, 1.0f);
      if (e == 2 || e == 6 || fill) b.Hit(kit, Drum::Snare, t, fill ? 0.6f + 0.1f * (e - 4) : 0.9f);
      if (!fill) b.Hit(kit, Drum::ClosedHat, t, hats * (e % 2 ? 0.7f : 1.0f), 0.3f);
    }
  }
}

// A bass on the beat grid, held to the next note.
void BassLine(TrackBuilder& b, double end) {
  // One root per bar, an octave below the lowest note of the chord at the same index in kChords.
  static constexpr int kRoots[] = {45, 41, 43, 40};
  int bar = 0;
  for (double start = kFirstNote; start < end; start += 4 * kBeat, ++bar) {
    for (double at : {0.0, 3 * kEighth, 4 * kEighth, 6 * kEighth}) {
      if (start + at >= end) break;
      // The exact comparison works because the list above computes the same expression. The last
      // note of a bar jumps an octave: 45 becomes 57 in the first bar.
      const float pitch = static_cast<float>(kRoots[bar % 4] + (at == 6 * kEighth ? 12 : 0));
      b.Tone(Bass(), pitch, start + at, 0.9 * kEighth * 2, 0.9f, 0.0f);
    }
  }
}

// Chords that swell in and fade out into each other: no attack anywhere.
void PadChords(TrackBuilder& b, double end, float velocity) {
  int chord = 0;
  // Starts at 0 instead of kFirstNote. Each chord is held 2.8 s and the next comes after 2.5 s, so
  // they overlap by 0.3 s and leave no gap.
  for (double t = 0.0; t < end; t += 2.5, ++chord)
    for (int pitch : kChords[chord % 4])
      b.Tone(Pad(), static_cast<float>(pitch), t, 2.8, velocity, 0.0f, false);
}

}  // namespace

std::vector<MusicTrack> MakeMusicSet(double seconds) {
  // No melody, chord, drum or bass note starts in the last half second, while pads run to the full
  // length.
  const double end = seconds - 0.5;
  const songgen::DrumKit kit;
  std::vector<MusicTrack> set;
  {
    TrackBuilder b("plucked melody", seconds, 11);
    Melody(b, Pluck(), 2.5, end, 0.35f);
    set.push_back(b.Finish());
  }
  {
    TrackBuilder b("struck melody", seconds, 12);
    Melody(b, Struck(), 3.0, end, 0.35f);
    set.push_back(b.Finish());
  }
  {
    TrackBuilder b("chords", seconds, 13);
    ChordChanges(b, Keys(), end, 0.8f);
    set.push_back(b.Finish());
  }
  {
    TrackBuilder b("bass and drums", seconds, 14);
    DrumBeat(b, kit, end, 0.5f);
    BassLine(b, end);
    set.push_back(b.Finish());
  }
  {
    // Every pattern starts at kFirstNote or on its grid, so simultaneous notes merge into single
    // onsets; the pad adds sound but no onset.
    TrackBuilder b("band", seconds, 15);
    DrumBeat(b, kit, end, 0.4f);
    BassLine(b, end);
    ChordChanges(b, Keys(), end, 0.5f);
    Melody(b, Pluck(), 1.2, end, 0.6f);
    PadChords(b, seconds, 0.3f);
    set.push_back(b.Finish());
  }
  {
    TrackBuilder b("drums", seconds, 16);
    DrumBeat(b, kit, end, 0.6f);
    set.push_back(b.Finish());
  }
  {
    TrackBuilder b("slow pad", seconds, 17);
    PadChords(b, seconds, 0.8f);
    set.push_back(b.Finish());
  }
  {
    TrackBuilder b("vibrato tone", seconds, 18);
    // One tone fills the whole track and is not recorded, so the onset list stays empty.
    b.Tone(Singer(), 64.0f, 0.0, seconds, 0.9f, 0.0f, false);
    set.push_back(b.Finish());
  }
  set.push_back(MakeClickMusic(seconds, kFirstNote, kBeat));
  return set;
}

MusicTrack MakeClickMusic(double seconds, double first, double interval) {
  constexpr double kClickHz = 2000.0;
  constexpr double kClickLength = 0.002;
  MusicTrack track;
  track.name = "clicks";
  track.audio = songgen::StereoBuffer(Frame(seconds));
  // The bound leaves room for a whole click before the end, which matters because the writes below
  // have no range check. The interval must be above 0 and first must not be negative.
  for (double t = first; t < seconds - kClickLength; t += interval) {
    track.onsets.push_back(t);
    const int at = Frame(t);
    for (int n = 0; n < Frame(kClickLength); ++n) {
      // Four cycles of the sine, starting from zero, so the first sample of a click is silent. The
      // level is set here because Finish does not run on this track.
      const float v = kPeak * static_cast<float>(std::sin(2 * M_PI * kClickHz * n / songgen::kSampleRate));
      track.audio.left[static_cast<size_t>(at + n)] = v;
      track.audio.right[static_cast<size_t>(at + n)] = v;
    }
  }
  return track;
}

}  // namespace quor::test
