#pragma once
// Scales, diatonic chords and their voicings.
#include <vector>

#include "tools/songgen/Rng.h"
#include "tools/songgen/SongSpec.h"

namespace quor::songgen {

struct Key {
  int tonic = 0;  // pitch class
  Mode mode = Mode::Major;
};

// Semitones above the tonic of a scale degree; degrees go on past 6 into the next octaves and
// below 0 into the ones under.
int DegreeSemitones(Mode mode, int degree);
// MIDI pitch of a degree counted from the tonic in MIDI octave `octave` (4: the tonic above middle C).
int DegreePitch(const Key& key, int degree, int octave);
// Scale degrees of the diatonic chord on root: triad, or seventh chord.
std::vector<int> ChordDegrees(int root, bool seventh);
// The pitch with the chord root's pitch class nearest to the middle of [low, high].
int RootPitchInRange(const Key& key, int rootDegree, int low, int high);
// Pitches of a chord near center, moving as little as possible from the previous voicing.
std::vector<int> VoiceChord(const Key& key, int root, bool seventh, int center,
                            const std::vector<int>& previous);
// A four-chord progression (root degrees) suited to the mode; differs from avoid when it can.
std::vector<int> ChooseProgression(Mode mode, Rng& rng, const std::vector<int>& avoid);

}  // namespace quor::songgen
