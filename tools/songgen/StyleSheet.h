#pragma once
// How each style sounds and plays: drum kit and grooves, bass lines, chord rhythm, patches and mix.
// Grooves and lines are one bar of sixteenth steps, written as text:
//   drums   'X' accent, 'x' normal, 'o' ghost, '.' rest
//   bass    'R' root, 'F' fifth, 'O' octave, 'T' third, 'A' approach to the next chord,
//           lower case for a softer note, '-' holds the previous note, '.' rest
//   chords  'X' hit, 'x' softer hit, '-' hold, '.' rest
#include <string>
#include <vector>

#include "tools/songgen/DrumSynth.h"
#include "tools/songgen/SongSpec.h"
#include "tools/songgen/ToneSynth.h"

namespace quor::songgen {

struct DrumGroove {
  std::string kick;
  std::string snare;
  std::string clap;  // choruses only
  std::string hat;
  std::string openHat;  // choruses only
};

enum class ChordPlay { Sustain, Rhythm, Arpeggio };

struct MixLevels {
  float kick = 1.0f;
  float snare = 0.7f;
  float hats = 0.25f;
  float bass = 0.32f;
  float chords = 0.22f;
  float lead = 0.3f;
  float reverb = 0.2f;  // send of snare, chords and lead
  float delay = 0.2f;   // send of the lead
};

struct StyleSheet {
  DrumKit kit;
  DrumGroove groove;
  DrumGroove breakGroove;
  std::vector<std::string> bassLines;  // verse and chorus draw different ones
  ChordPlay chordPlay = ChordPlay::Sustain;
  std::string chordRhythm = "X---------------";
  bool sevenths = false;
  bool powerChords = false;  // root, fifth and octave instead of the diatonic chord
  int chordCenter = 62;      // MIDI pitch the voicings gather around
  TonePatch bass;
  TonePatch chords;
  TonePatch lead;
  float verseDensity = 0.35f;  // share of steps where the melody may start a note
  float chorusDensity = 0.55f;
  float leadLegato = 0.9f;  // sounding part of the gap to the next note
  int leadOctaveShift = 0;  // octaves above the melody's usual register (tonic near middle C)
  float swing = 0.0f;       // delay of odd sixteenths, in sixteenths, for hats and melody
  float sidechain = 0.0f;   // how deep chords and bass duck under the kick, 0..1
  double delayBeats = 0.75;
  float delayFeedback = 0.3f;
  float reverbRoom = 0.75f;  // 0..1
  MixLevels mix;
};

StyleSheet StyleSheetFor(Style style);

}  // namespace quor::songgen
