/*
 * Builds the settings that make each style sound and play its own way. StyleSheetFor picks one
 * builder, which starts from a default StyleSheet, overwrites the fields that set its style apart
 * and returns the sheet by value, so callers share nothing. Fields a builder leaves alone keep the
 * defaults from the headers, so changing a default there also changes the styles that rely on it.
 * Grooves are filled by position: kick, snare, clap, hat, open hat. A pattern may be short or
 * empty, because StepAt reads steps past its end as rests.
 */
#include "tools/songgen/StyleSheet.h"

namespace quor::songgen {
namespace {

// Fills an Envelope by position, so the arguments must keep the order of its fields. Times are in
// seconds and sustain is a level. EnvelopeRunner lifts an attack below 2 ms, a decay below 1 ms or
// a release below 5 ms to that floor, so smaller values here make no difference.
Envelope Env(float attack, float decay, float sustain, float release) {
  return {attack, decay, sustain, release};
}

// Triangle bass and lead with FM chords keep the timbre round, while long decays and a strong
// reverb send let the notes run into each other.
StyleSheet Chill() {
  StyleSheet s;
  s.kit.kick = {130, 48, 0.03f, 0.22f, 0.3f, 0.3f};
  s.kit.snare = {205, 0.05f, 0.12f, 2600, 0.35f};
  s.kit.hat = {0.03f, 0.22f, 8000};
  s.groove = {"X.....x...X.....", "....X.......X...", "....x.......x...", "x.x.x.x.x.x.x.xo",
              "..............x."};
  s.breakGroove = {"................", "....x.......x...", "", "x...x...x...x...", ""};
  // In the first line the root and its five dashes last six steps, the fifth takes steps 6 and 7,
  // the root returns at 8 for six more, and steps 14 and 15 rest.
  s.bassLines = {"R-----F-R-----..", "R------.R-F---A-", "R-----.rR---T-A-"};
  s.chordPlay = ChordPlay::Rhythm;
  s.chordRhythm = "X-------..x-----";
  s.sevenths = true;
  s.chordCenter = 62;
  s.bass.wave = Wave::Triangle;
  s.bass.cutoffHz = 700;
  s.bass.amp = Env(0.01f, 0.5f, 0.6f, 0.12f);
  s.bass.sub = 0.5f;
  s.chords.wave = Wave::Fm;
  // At ratio 1 the modulator runs at the note's own pitch, so the overtones stay harmonic. The
  // index fades from 1.6, so a note is bright when struck and then nears a plain sine.
  s.chords.fmRatio = 1.0f;
  s.chords.fmIndex = 1.6f;
  s.chords.fmDecay = 0.35f;
  s.chords.cutoffHz = 5000;
  s.chords.amp = Env(0.005f, 1.2f, 0.25f, 0.45f);
  s.chords.unison = 2;
  s.chords.detuneCents = 6;
  s.chords.width = 0.5f;
  s.lead.wave = Wave::Triangle;
  s.lead.cutoffHz = 3000;
  s.lead.amp = Env(0.03f, 0.3f, 0.7f, 0.22f);
  s.lead.vibratoHz = 5.0f;
  s.lead.vibratoCents = 12;
  s.verseDensity = 0.25f;
  s.chorusDensity = 0.4f;
  s.swing = 0.12f;
  s.reverbRoom = 0.85f;
  s.mix.reverb = 0.28f;
  s.mix.chords = 0.26f;
  s.mix.lead = 0.34f;
  return s;
}

// Weight comes from a dark saw bass with a strong sub; the lead is a pluck, with a fast filter
// sweep and a low sustain.
StyleSheet HipHop() {
  StyleSheet s;
  s.kit.kick = {150, 45, 0.035f, 0.24f, 0.35f, 0.6f};
  s.kit.snare = {180, 0.08f, 0.18f, 1500, 0.4f};
  s.kit.hat = {0.03f, 0.25f, 7500};
  // The kick's 'x' at step 7 plays at 0.75 velocity and leads into the full accent at step 8.
  s.groove = {"X......xX.X.....", "....X.......X...", "....x.......x...", "x.x.x.x.x.x.x.x.",
              "..............x."};
  s.breakGroove = {"X...............", "....X.......X...", "", "x.x.x.x.x.x.x.x.", ""};
  s.bassLines = {"R--.....R-.R--..", "R--....FR-.R-A-.", "R--.....R--.F-A-"};
  s.chordPlay = ChordPlay::Rhythm;
  s.chordRhythm = "X-----..X-----..";
  s.sevenths = true;
  s.chordCenter = 60;
  s.bass.wave = Wave::Saw;
  s.bass.cutoffHz = 380;
  // Added to the base cutoff: a bass note opens near 380 + 500 = 880 Hz and closes back towards
  // 380.
  s.bass.cutoffEnvHz = 500;
  s.bass.filterDecay = 0.15f;
  s.bass.amp = Env(0.008f, 0.4f, 0.7f, 0.1f);
  s.bass.sub = 0.7f;
  s.chords.wave = Wave::Saw;
  s.chords.unison = 2;
  s.chords.detuneCents = 12;
  s.chords.width = 0.6f;
  s.chords.cutoffHz = 1100;
  s.chords.amp = Env(0.02f, 0.5f, 0.6f, 0.3f);
  s.lead.wave = Wave::Saw;
  s.lead.cutoffHz = 700;
  s.lead.cutoffEnvHz = 3000;
  s.lead.filterDecay = 0.12f;
  s.lead.amp = Env(0.003f, 0.25f, 0.2f, 0.18f);
  s.verseDensity = 0.3f;
  s.chorusDensity = 0.5f;
  s.swing = 0.15f;
  s.reverbRoom = 0.6f;
  return s;
}

// Everything is short here: quick envelopes and fast filter sweeps leave gaps between the notes
// for the ghost strokes to show.
StyleSheet Funk() {
  StyleSheet s;
  s.kit.kick = {190, 55, 0.025f, 0.16f, 0.45f, 0.3f};
  s.kit.snare = {220, 0.05f, 0.12f, 2500, 0.35f};
  s.kit.hat = {0.025f, 0.2f, 7500};
  s.groove = {"X..x..X...X..x..", "....X..o.o..X..o", "....x.......x...", "xoxoxoxoxoxoxoxo",
              "..............x."};
  s.breakGroove = {"................", "....X.......X...", "", "x.o.x.o.x.o.x.o.", ""};
  s.bassLines = {"R..OR.F.R.rO..A.", "R.rR..O.R..FR.T.", "R..R.OR.F..R.OA."};
  s.chordPlay = ChordPlay::Rhythm;
  // Hits fall on steps 2, 5, 10, 13 and 15, leaving the downbeat to the kick and bass. With no
  // dashes, each hit lasts a single step.
  s.chordRhythm = "..X..X....X..X.x";
  s.sevenths = true;
  s.chordCenter = 64;
  s.bass.wave = Wave::Saw;
  s.bass.cutoffHz = 380;
  s.bass.cutoffEnvHz = 2400;
  s.bass.filterDecay = 0.07f;
  s.bass.resonance = 0.4f;
  s.bass.amp = Env(0.003f, 0.2f, 0.55f, 0.05f);
  s.bass.sub = 0.4f;
  s.chords.wave = Wave::Square;
  s.chords.pulseWidth = 0.25f;
  s.chords.cutoffHz = 1400;
  s.chords.cutoffEnvHz = 3000;
  s.chords.filterDecay = 0.06f;
  // Sustain 0 makes the chord die away even while its gate is open, so holding it longer would not
  // turn the stab into a pad.
  s.chords.amp = Env(0.002f, 0.12f, 0.0f, 0.05f);
  s.chords.width = 0.3f;
  s.chords.unison = 2;
  s.chords.detuneCents = 5;
  s.lead.wave = Wave::Saw;
  s.lead.unison = 2;
  s.lead.detuneCents = 8;
  s.lead.amp = Env(0.03f, 0.3f, 0.8f, 0.12f);
  s.lead.cutoffHz = 1200;
  s.lead.cutoffEnvHz = 2000;
  s.lead.filterDecay = 0.2f;
  s.lead.vibratoHz = 5.5f;
  s.lead.vibratoCents = 10;
  s.verseDensity = 0.35f;
  s.chorusDensity = 0.55f;
  s.swing = 0.06f;
  s.reverbRoom = 0.5f;
  s.mix.chords = 0.3f;
  return s;
}

// Also the sheet StyleSheetFor falls back to, so changes here reach beyond Style::Pop. Sevenths
// and swing stay at their defaults, giving plain chords and straight sixteenths.
StyleSheet Pop() {
  StyleSheet s;
  s.kit.kick = {170, 50, 0.03f, 0.2f, 0.4f, 0.4f};
  s.kit.snare = {190, 0.07f, 0.17f, 1800, 0.4f};
  s.kit.hat = {0.03f, 0.25f, 7500};
  s.groove = {"X.......X.x.....", "....X.......X...", "....X.......X...", "x.x.x.x.x.x.x.x.",
              "..x...x...x...x."};
  s.breakGroove = {"X.......X.......", "............X...", "", "x.x.x.x.x.x.x.x.", ""};
  s.bassLines = {"R-R-R-R-R-R-F-A-", "R--R--R-R--R--A-", "R---R-F-R---O-A-"};
  s.chordPlay = ChordPlay::Rhythm;
  // The dashes give hits of 3, 3, 2, 3, 3 and 2 steps, which fill the bar exactly and pull against
  // the even eighths of the hat.
  s.chordRhythm = "X--X--X-X--X--X-";
  s.chordCenter = 64;
  s.bass.wave = Wave::Saw;
  s.bass.cutoffHz = 600;
  s.bass.cutoffEnvHz = 900;
  s.bass.filterDecay = 0.12f;
  s.bass.amp = Env(0.005f, 0.3f, 0.7f, 0.06f);
  s.bass.sub = 0.4f;
  s.chords.wave = Wave::Saw;
  s.chords.unison = 3;
  s.chords.detuneCents = 15;
  s.chords.width = 0.6f;
  s.chords.cutoffHz = 2000;
  s.chords.cutoffEnvHz = 1500;
  s.chords.filterDecay = 0.25f;
  s.chords.amp = Env(0.005f, 0.5f, 0.5f, 0.2f);
  s.lead.wave = Wave::Square;
  s.lead.cutoffHz = 3500;
  s.lead.amp = Env(0.01f, 0.3f, 0.7f, 0.12f);
  s.lead.vibratoHz = 5.0f;
  s.lead.vibratoCents = 15;
  s.verseDensity = 0.4f;
  s.chorusDensity = 0.6f;
  s.mix.lead = 0.26f;
  return s;
}

// Built around a kick on every beat, with bass and open hats placed in the gaps and the chords
// ducking under it.
StyleSheet Electronic() {
  StyleSheet s;
  s.kit.kick = {200, 48, 0.028f, 0.22f, 0.35f, 0.6f};
  s.kit.snare = {200, 0.05f, 0.15f, 2000, 0.3f};
  s.kit.hat = {0.03f, 0.22f, 8000};
  s.kit.clapDecay = 0.15f;
  // The snare slot is left empty because it is assigned separately below; the kick lands on steps
  // 0, 4, 8 and 12.
  s.groove = {"X...X...X...X...", "", "....X.......X...", "o.x.o.x.o.x.o.x.", "..X...X...X...X."};
  s.breakGroove = {"", "", "", "o.o.o.o.o.o.o.o.", ""};
  // Verses clap on the backbeat too; the chorus adds the open hats.
  s.groove.snare = "....x.......x...";
  // In the first two lines the notes start at steps 2, 6, 10 and 14, halfway between the kicks, so
  // the two low parts do not strike together.
  s.bassLines = {"..R-..R-..R-..R-", "..R-..R-..R-..F-", ".RR-.RR-.RR-.RO-"};
  s.chordPlay = ChordPlay::Sustain;
  s.chordCenter = 62;
  s.bass.wave = Wave::Saw;
  s.bass.cutoffHz = 800;
  s.bass.cutoffEnvHz = 1500;
  s.bass.filterDecay = 0.1f;
  s.bass.amp = Env(0.003f, 0.15f, 0.6f, 0.04f);
  s.bass.sub = 0.35f;
  s.chords.wave = Wave::Saw;
  // Five is the most RenderTone allows (kMaxUnison); a larger number would be clamped. With 25
  // cents of detune the voices sit at -12.5, -6.25, 0, 6.25 and 12.5 cents.
  s.chords.unison = 5;
  s.chords.detuneCents = 25;
  s.chords.width = 0.8f;
  s.chords.cutoffHz = 2400;
  s.chords.amp = Env(0.05f, 1.0f, 0.8f, 0.4f);
  s.lead.wave = Wave::Saw;
  s.lead.unison = 2;
  s.lead.detuneCents = 10;
  s.lead.width = 0.3f;
  s.lead.cutoffHz = 900;
  s.lead.cutoffEnvHz = 4000;
  s.lead.filterDecay = 0.1f;
  s.lead.amp = Env(0.002f, 0.2f, 0.15f, 0.2f);
  s.verseDensity = 0.45f;
  s.chorusDensity = 0.7f;
  s.leadLegato = 0.6f;
  s.sidechain = 0.7f;
  // Three sixteenths, so the first echo of a note on the beat falls just before the next beat.
  s.delayBeats = 0.75;
  s.delayFeedback = 0.35f;
  s.mix.delay = 0.25f;
  s.mix.chords = 0.18f;
  return s;
}

// Driven saws and a steady run of eighths in chords, bass and hat make the wall of sound; the clap
// slot stays empty.
StyleSheet Rock() {
  StyleSheet s;
  s.kit.kick = {150, 55, 0.028f, 0.16f, 0.55f, 0.3f};
  s.kit.snare = {200, 0.09f, 0.2f, 1500, 0.45f};
  s.kit.hat = {0.05f, 0.3f, 6000};
  s.kit.crashDecay = 1.4f;
  s.groove = {"X.....X.X.......", "....X.......X...", "", "x.x.x.x.x.x.x.x.", "X...X...X...X..."};
  s.breakGroove = {"X...............", "........X.......", "", "x...x...x...x...", ""};
  s.bassLines = {"R-R-R-R-R-R-R-R-", "R-R-R-R-F-F-O-A-", "R-R-R-RRR-R-F-A-"};
  s.chordPlay = ChordPlay::Rhythm;
  s.chordRhythm = "X.X.X.X.X.X.X.X.";
  // Root, fifth and octave leave out the third, so the chord is neither major nor minor.
  // RenderTone saturates each note on its own, so the notes of a chord do not distort one another.
  s.powerChords = true;
  s.chordCenter = 52;
  s.bass.wave = Wave::Saw;
  s.bass.cutoffHz = 900;
  s.bass.drive = 0.6f;
  s.bass.amp = Env(0.004f, 0.25f, 0.7f, 0.05f);
  s.bass.sub = 0.3f;
  s.chords.wave = Wave::Saw;
  s.chords.unison = 2;
  s.chords.detuneCents = 10;
  s.chords.width = 0.7f;
  s.chords.drive = 3.0f;
  s.chords.cutoffHz = 2600;
  s.chords.amp = Env(0.003f, 0.3f, 0.7f, 0.06f);
  s.lead.wave = Wave::Square;
  s.lead.drive = 1.5f;
  s.lead.cutoffHz = 3000;
  s.lead.amp = Env(0.008f, 0.3f, 0.8f, 0.1f);
  s.lead.vibratoHz = 5.5f;
  s.lead.vibratoCents = 20;
  s.verseDensity = 0.35f;
  s.chorusDensity = 0.55f;
  s.reverbRoom = 0.55f;
  s.mix.chords = 0.2f;
  s.mix.lead = 0.24f;
  return s;
}

// Bare square and triangle waves with no unison or sub, high cutoffs and very short releases keep
// the notes dry and separate.
StyleSheet Arcade() {
  StyleSheet s;
  s.kit.kick = {220, 60, 0.02f, 0.1f, 0.45f, 0.8f};
  s.kit.snare = {250, 0.03f, 0.1f, 1200, 0.2f};
  s.kit.hat = {0.02f, 0.15f, 9000};
  s.groove = {"X.......X.x.....", "....X.......X...", "....x.......x...", "x.x.x.x.x.x.x.x.",
              "..x...x...x...x."};
  s.breakGroove = {"", "....x.......x...", "", "x...x...x...x...", ""};
  s.bassLines = {"R.O.R.O.R.O.F.O.", "R-O-R-O-R-O-A-O-", "R.R.O.R.R.R.O.A."};
  s.chordPlay = ChordPlay::Arpeggio;
  s.chordCenter = 67;
  s.bass.wave = Wave::Triangle;
  s.bass.amp = Env(0.002f, 0.2f, 0.8f, 0.03f);
  s.chords.wave = Wave::Square;
  // The wave is high for a quarter of its cycle, which sounds thinner than the even square the
  // lead uses.
  s.chords.pulseWidth = 0.25f;
  s.chords.cutoffHz = 6000;
  s.chords.amp = Env(0.002f, 0.08f, 0.3f, 0.03f);
  s.lead.wave = Wave::Square;
  s.lead.cutoffHz = 8000;
  s.lead.amp = Env(0.004f, 0.2f, 0.8f, 0.05f);
  s.lead.vibratoHz = 6.0f;
  s.lead.vibratoCents = 25;
  s.verseDensity = 0.45f;
  s.chorusDensity = 0.65f;
  s.leadLegato = 0.8f;
  s.reverbRoom = 0.3f;
  s.mix.reverb = 0.1f;
  s.mix.chords = 0.14f;
  s.mix.lead = 0.22f;
  s.mix.bass = 0.28f;
  return s;
}

// Long bass notes and slowly swelling chords lie under busy drums, so the drums carry the sense of
// speed.
StyleSheet DrumAndBass() {
  StyleSheet s;
  s.kit.kick = {190, 52, 0.022f, 0.14f, 0.5f, 0.5f};
  s.kit.snare = {230, 0.06f, 0.15f, 2200, 0.4f};
  s.kit.hat = {0.025f, 0.2f, 8500};
  s.groove = {"X.........X.....", "....X..o.o..X...", "", "x.x.xox.x.x.xox.", "..............x."};
  s.breakGroove = {"", "........X.......", "", "x...x...x...x...", ""};
  // The first line starts its roots at steps 0 and 10, the same steps as the kick, and the dashes
  // hold them for ten and six steps.
  s.bassLines = {"R---------R-----", "R-------..R---A-", "R-----..R-F-----"};
  s.chordPlay = ChordPlay::Sustain;
  s.chordCenter = 62;
  s.bass.wave = Wave::Saw;
  s.bass.unison = 2;
  // The bass width stays 0, so the two detuned voices beat against each other in level without
  // spreading across the stereo field.
  s.bass.detuneCents = 18;
  s.bass.cutoffHz = 450;
  s.bass.amp = Env(0.01f, 0.4f, 0.9f, 0.1f);
  s.bass.sub = 0.8f;
  s.chords.wave = Wave::Saw;
  s.chords.unison = 3;
  s.chords.detuneCents = 18;
  s.chords.width = 0.8f;
  s.chords.cutoffHz = 1800;
  s.chords.amp = Env(0.3f, 1.5f, 0.8f, 0.8f);
  s.lead.wave = Wave::Fm;
  // A ratio that is not a whole number puts the overtones off the harmonic series, which gives a
  // bell-like strike that clears as the index decays.
  s.lead.fmRatio = 3.5f;
  s.lead.fmIndex = 2.5f;
  s.lead.fmDecay = 0.2f;
  s.lead.amp = Env(0.002f, 0.5f, 0.1f, 0.3f);
  s.verseDensity = 0.3f;
  s.chorusDensity = 0.5f;
  s.leadLegato = 0.8f;
  s.delayBeats = 0.75;
  s.delayFeedback = 0.4f;
  s.mix.delay = 0.3f;
  s.mix.chords = 0.16f;
  return s;
}

}  // namespace

// Builds a fresh sheet on each call, so a caller can alter its copy freely. A new Style needs its
// own case: without one it would quietly get the Pop sheet from the return after the switch.
StyleSheet StyleSheetFor(Style style) {
  switch (style) {
    case Style::Chill:
      return Chill();
    case Style::HipHop:
      return HipHop();
    case Style::Funk:
      return Funk();
    case Style::Pop:
      return Pop();
    case Style::Electronic:
      return Electronic();
    case Style::Rock:
      return Rock();
    case Style::Arcade:
      return Arcade();
    case Style::DrumAndBass:
      return DrumAndBass();
  }
  return Pop();
}

}  // namespace quor::songgen
