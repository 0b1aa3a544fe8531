#pragma once
// A song as events on a beat grid, before any sound is made.
#include <vector>

namespace quor::songgen {

constexpr int kBeatsPerBar = 4;
constexpr int kStepsPerBeat = 4;  // sixteenth notes
constexpr int kStepsPerBar = kBeatsPerBar * kStepsPerBeat;

enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat, Crash };

struct DrumHit {
  double beat;
  Drum drum;
  float velocity;  // 0..1
};

struct Note {
  double beat;
  double length;  // beats
  int pitch;      // MIDI
  float velocity;
};

struct Score {
  std::vector<DrumHit> drums;
  std::vector<Note> bass;
  std::vector<Note> chords;
  std::vector<Note> lead;
};

}  // namespace quor::songgen
