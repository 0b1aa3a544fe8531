/*
 * Synthesises short game sounds, and a click track for calibration, from a table of recipes. Each
 * recipe places notes and drums at times in seconds in an empty buffer. Every clip is then faded
 * at its end and scaled to a common loudness, in that order, so that the level is measured on what
 * will be heard. The table also supplies the public list of effects, so a new entry there is both
 * listed and renderable.
 */
#include "tools/songgen/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/songgen/DrumSynth.h"
#include "tools/songgen/SongSpec.h"
#include "tools/songgen/ToneSynth.h"

namespace quor::songgen {
namespace {

// Shared by all clips; the salt passed with each note or drum sets their random streams apart.
constexpr uint64_t kEffectSeed = 0x5f3759df;
constexpr double kLoudnessWindowSeconds = 0.05;
constexpr double kFadeOutSeconds = 0.02;  // no click where the clip is cut

int Frames(double seconds) {
  // Cuts off the fraction, where FramesFor in the song renderer rounds.
  return static_cast<int>(seconds * kSampleRate);
}

// A note of the patch at a time in seconds.
void Note(StereoBuffer& out, const TonePatch& patch, float pitch, double at, double gate, float velocity,
          float pan, uint64_t salt) {
  // The generator is built anew from the fixed seed, so a note gets the same random stream on
  // every run and in any order of rendering. Reusing a salt would give two sounds the same stream.
  RenderTone(patch, pitch, Frames(at), Frames(gate), velocity, pan, Rng(kEffectSeed).Fork(salt), out);
}

// Inside the anonymous namespace this function's name hides the enum, so the recipes below have to
// write songgen::Drum. The mono drum goes to both sides at equal gain.
void Drum(StereoBuffer& out, const DrumKit& kit, songgen::Drum drum, double at, float velocity, uint64_t salt) {
  out.AddMono(RenderDrum(kit, drum, velocity, Rng(kEffectSeed).Fork(salt)), Frames(at), 1.0f, 1.0f);
}

TonePatch Pluck() {
  // Fields not set here keep what TonePatch starts with, so a change to its defaults can alter
  // these clips too. The same holds for the patches below.
  TonePatch p;
  p.wave = Wave::Saw;
  p.amp = {0.002f, 0.09f, 0.0f, 0.06f};
  p.cutoffHz = 1800.0f;
  p.cutoffEnvHz = 6000.0f;
  p.filterDecay = 0.05f;
  p.resonance = 0.2f;
  return p;
}

TonePatch Bell() {
  TonePatch p;
  p.wave = Wave::Fm;
  p.fmRatio = 3.5f;
  p.fmIndex = 2.2f;
  p.fmDecay = 0.12f;
  p.amp = {0.002f, 0.16f, 0.0f, 0.12f};
  return p;
}

TonePatch Click() {
  TonePatch p;
  p.wave = Wave::Sine;
  p.amp = {0.001f, 0.025f, 0.0f, 0.02f};
  p.fmRatio = 2.0f;
  return p;
}

TonePatch Sweep() {
  TonePatch p;
  p.wave = Wave::Saw;
  p.unison = 3;
  p.detuneCents = 18.0f;
  p.width = 0.6f;
  p.amp = {0.03f, 0.3f, 0.6f, 0.1f};
  p.cutoffHz = 800.0f;
  p.cutoffEnvHz = 7000.0f;
  p.filterDecay = 0.25f;
  return p;
}

using Recipe = std::function<void(StereoBuffer&)>;

// The seconds fix the length of the buffer before the recipe runs, so they must leave room for its
// last note to ring; whatever is left at the end gets faded.
struct Entry {
  SoundEffect effect;
  double seconds;
  Recipe recipe;
};

const std::vector<Entry>& Entries() {
  // Built on the first call and kept for the rest of the program, so references to entries stay
  // valid.
  static const std::vector<Entry> entries = {
      {{"sound_1101", "a tile hit: a bright pluck"}, 0.25,
       [](StereoBuffer& o) { Note(o, Pluck(), 84, 0, 0.05, 1.0f, 0, 1); }},
      {{"sound_2001", "a button: a soft click"}, 0.12,
       [](StereoBuffer& o) { Note(o, Click(), 91, 0, 0.02, 1.0f, 0, 2); }},
      {{"sound_2002", "back: a click that falls"}, 0.2,
       [](StereoBuffer& o) {
         Note(o, Click(), 88, 0, 0.02, 1.0f, 0, 3);
         Note(o, Click(), 81, 0.06, 0.02, 0.8f, 0, 4);
       }},
      {{"sound_2003", "replay or next: two notes that rise"}, 0.3,
       [](StereoBuffer& o) {
         Note(o, Pluck(), 76, 0, 0.05, 0.9f, -0.1f, 5);
         Note(o, Pluck(), 83, 0.08, 0.05, 1.0f, 0.1f, 6);
       }},
      {{"sound_2004", "confirm or close: a round double click"}, 0.2,
       [](StereoBuffer& o) {
         Note(o, Click(), 84, 0, 0.02, 1.0f, 0, 7);
         Note(o, Click(), 88, 0.05, 0.02, 0.9f, 0, 8);
       }},
      {{"sound_2005", "a song unlocked: a bell arpeggio"}, 0.4,
       [](StereoBuffer& o) {
         const float pitches[] = {79, 83, 86, 91};
         // Notes start at 0, 0.06, 0.12 and 0.18 seconds while the pan moves from -0.3 to 0.3 in
         // steps of 0.2. Salts run from 10 to 13, so a longer arpeggio must stay clear of 20,
         // where the next effect begins.
         for (int i = 0; i < 4; ++i) Note(o, Bell(), pitches[i], 0.06 * i, 0.05, 0.8f, -0.3f + 0.2f * i, 10 + i);
       }},
      {{"sound_2008", "a star shown: a warm chime"}, 0.35,
       [](StereoBuffer& o) {
         Note(o, Bell(), 88, 0, 0.08, 1.0f, 0, 20);
         Note(o, Bell(), 95, 0.01, 0.08, 0.4f, 0, 21);
       }},
      {{"sound_2009", "a run not finished: a falling minor pair"}, 0.4,
       [](StereoBuffer& o) {
         Note(o, Pluck(), 72, 0, 0.1, 0.9f, 0, 22);
         Note(o, Pluck(), 67, 0.14, 0.12, 0.9f, 0, 23);
       }},
      {{"sound_2010", "a crown shown: a chime a fifth above the star's"}, 0.35,
       [](StereoBuffer& o) {
         Note(o, Bell(), 95, 0, 0.08, 1.0f, 0, 24);
         Note(o, Bell(), 100, 0.03, 0.08, 0.5f, 0, 25);
       }},
      {{"bonus_diamond", "a diamond: a high glassy sparkle"}, 0.3,
       [](StereoBuffer& o) {
         // Pitches 100, 103 and 106, with the pan going from 0.3 through 0 to -0.3.
         for (int i = 0; i < 3; ++i) Note(o, Bell(), 100.0f + 3.0f * i, 0.04 * i, 0.03, 0.7f, 0.3f - 0.3f * i, 30 + i);
       }},
      {{"death", "a miss: a low thud"}, 0.4,
       [](StereoBuffer& o) {
         DrumKit kit;
         kit.kick = {110.0f, 38.0f, 0.06f, 0.3f, 0.15f, 0.5f};
         Drum(o, kit, songgen::Drum::Kick, 0, 1.0f, 40);
         TonePatch low = Pluck();
         // Lower filter settings than the plain pluck, to keep the note dull beneath the drum.
         low.cutoffHz = 400.0f;
         low.cutoffEnvHz = 600.0f;
         Note(o, low, 40, 0, 0.12, 0.6f, 0, 41);
       }},
      {{"hitgold", "a gold tile: a bright chime over the pluck"}, 0.35,
       [](StereoBuffer& o) {
         Note(o, Pluck(), 84, 0, 0.04, 0.7f, 0, 50);
         Note(o, Bell(), 96, 0.01, 0.06, 1.0f, 0, 51);
       }},
      {{"bounstime", "the bonus stage begins: a rising sweep"}, 0.4,
       [](StereoBuffer& o) {
         // Pitches 60, 64, 68 and 72 start 0.07 seconds apart; the crash at 0.28 lands where a
         // fifth note would.
         for (int i = 0; i < 4; ++i) Note(o, Sweep(), 60.0f + 4.0f * i, 0.07 * i, 0.06, 0.6f, 0, 60 + i);
         Drum(o, DrumKit{}, songgen::Drum::Crash, 0.28, 0.5f, 64);
       }},
      {{"gift_coin", "coins burst from a gift: quick high plinks"}, 0.4,
       [](StereoBuffer& o) {
         const float pitches[] = {91, 96, 93, 98, 95};
         // Even notes go to the left and odd ones to the right.
         for (int i = 0; i < 5; ++i) Note(o, Bell(), pitches[i], 0.05 * i, 0.03, 0.7f, i % 2 ? 0.35f : -0.35f, 70 + i);
       }},
  };
  return entries;
}

void FadeOut(StereoBuffer& b) {
  // A clip shorter than the fade is faded over its whole length.
  const int fade = std::min(b.Frames(), Frames(kFadeOutSeconds));
  for (int i = 0; i < fade; ++i) {
    // Counts back from the end: i = 0 is the last frame and gets gain 0, and the gain rises
    // towards 1 further into the clip.
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    b.left[b.Frames() - 1 - i] *= gain;
    b.right[b.Frames() - 1 - i] *= gain;
  }
}

void Level(StereoBuffer& b) {
  const float rms = LoudestWindowRms(b);
  // Silence, or an empty buffer, has no level to scale from; dividing by it would give an infinite
  // gain.
  if (rms <= 0) return;
  float gain = kEffectLoudness / rms;
  float peak = 0;
  for (int i = 0; i < b.Frames(); ++i) peak = std::max({peak, std::abs(b.left[i]), std::abs(b.right[i])});
  // The peak limit wins over loudness. Were the limit 0.9, a gain of 3 on a peak of 0.5 would
  // reach 1.5, so the gain would drop to 1.8. One gain for the whole clip keeps its shape, unlike
  // a limiter.
  if (peak * gain > kEffectPeakLimit) gain = kEffectPeakLimit / peak;  // a spiky effect stays a little quieter
  for (int i = 0; i < b.Frames(); ++i) {
    b.left[i] *= gain;
    b.right[i] *= gain;
  }
}

void ClickTrack(StereoBuffer& out) {
  for (int beat = 0; beat < kCalibrationBeats; ++beat) {
    const double at = beat * kCalibrationBeatSeconds;
    // The reference beat is a little higher, so the player can tell which click the line measures.
    const float pitch = at == kCalibrationReferenceSeconds ? 91.0f : 84.0f;
    // Salts from 80 up lie above those of the recipes, the highest of which is 74.
    Note(out, Click(), pitch, at, 0.02, 1.0f, 0, 80 + static_cast<uint64_t>(beat));
  }
}

}  // namespace

const std::vector<SoundEffect>& SoundEffects() {
  // Copied from the recipe table on the first call, so names and order match it.
  static const std::vector<SoundEffect> effects = [] {
    std::vector<SoundEffect> out;
    for (const Entry& e : Entries()) out.push_back(e.effect);
    return out;
  }();
  return effects;
}

StereoBuffer RenderSoundEffect(std::string_view name) {
  for (const Entry& e : Entries()) {
    // Names must match exactly. An unknown name falls out of the loop and yields an empty buffer.
    if (e.effect.name != name) continue;
    StereoBuffer buffer(Frames(std::min(e.seconds, kMaxEffectSeconds)));
    e.recipe(buffer);
    FadeOut(buffer);
    Level(buffer);
    return buffer;
  }
  return {};
}

// Takes the same fade and levelling as the effects, so the clicks are as loud as they are.
StereoBuffer RenderCalibrationClip() {
  StereoBuffer buffer(Frames(kCalibrationBeats * kCalibrationBeatSeconds));
  ClickTrack(buffer);
  FadeOut(buffer);
  Level(buffer);
  return buffer;
}

// Finds the loudest 50 ms, not the average of the clip, so a short hit with a long quiet tail is
// not judged too soft. A running sum adds the newest frame and drops the one that leaves, which
// takes a single pass whatever the window size.
float LoudestWindowRms(const StereoBuffer& buffer) {
  const int window = std::max(1, Frames(kLoudnessWindowSeconds));
  double sum = 0;
  double loudest = 0;
  for (int i = 0; i < buffer.Frames(); ++i) {
    sum += 0.5 * (buffer.left[i] * buffer.left[i] + buffer.right[i] * buffer.right[i]);
    // At 44100 Hz the window is 2205 frames: at i = 2205 frame 0 leaves, and the sum covers frames
    // 1 to 2205.
    if (i >= window) {
      const int j = i - window;
      sum -= 0.5 * (buffer.left[j] * buffer.left[j] + buffer.right[j] * buffer.right[j]);
    }
    loudest = std::max(loudest, sum);
  }
  // A buffer shorter than the window is averaged over its own length. For an empty one the divisor
  // is 1 and the result 0, which Level takes as silence.
  return static_cast<float>(std::sqrt(std::max(0.0, loudest) / std::min(window, std::max(1, buffer.Frames()))));
}

}  // namespace quor::songgen
