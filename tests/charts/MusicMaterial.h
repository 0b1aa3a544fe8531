#pragma once
// Short pieces of music with known onset times, played by the song generator's own voices:
// plucked and struck melodies whose notes ring into each other, chords on and off the beat, bass
// and drums, a band mix, and two kinds of music without attacks (a slow pad, a held tone with
// vibrato). Deterministic, stereo at the songs' rate.
#include <string>
#include <vector>

#include "tools/songgen/StereoBuffer.h"

namespace quor::test {

struct MusicTrack {
  std::string name;
  songgen::StereoBuffer audio;
  // Seconds where a note or hit starts, ascending; starts closer than kSameOnset are one onset.
  // Empty for music without attacks.
  std::vector<double> onsets;
};

constexpr double kSameOnset = 0.03;

// Every track of the set, each `seconds` long.
std::vector<MusicTrack> MakeMusicSet(double seconds);
// Clicks of 2 ms at a steady interval from first, on both channels.
MusicTrack MakeClickMusic(double seconds, double first, double interval);

}  // namespace quor::test
