/*
 * Checks the note arithmetic: scale degrees to semitones and pitches, chord voicings, bass roots
 * and chord progressions. Chord and root tests compare pitches modulo 12, so the octave is covered
 * by separate range checks.
 */
#include "tools/songgen/Harmony.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace quor::songgen {
namespace {

TEST(Harmony, DegreesWrapIntoNeighbouringOctaves) {
  struct Case {
    Mode mode;
    int degree, semitones;
  };
  // Degrees count from 0 and seven of them make an octave. Major 9 is degree 2 one octave up, 4 +
  // 12 = 16; minor -3 is degree 4 one octave down, 7 - 12 = -5.
  const Case cases[] = {
      {Mode::Major, 0, 0},   {Mode::Major, 2, 4},   {Mode::Major, 6, 11},   {Mode::Major, 7, 12},
      {Mode::Major, 9, 16},  {Mode::Major, -1, -1}, {Mode::Major, -7, -12}, {Mode::Minor, 2, 3},
      {Mode::Minor, -3, -5}, {Mode::Minor, 5, 8},   {Mode::Dorian, 5, 9},   {Mode::Dorian, 13, 22},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DegreeSemitones(c.mode, c.degree), c.semitones) << ModeName(c.mode) << " degree " << c.degree;
  }
  // Tonic 9 in octave 4 is 12 * (4 + 1) + 9 = 69.
  EXPECT_EQ(DegreePitch({9, Mode::Minor}, 0, 4), 69);  // A4
}

TEST(Harmony, VoicingsHoldTheChordTonesAndMoveLittle) {
  Key key{7, Mode::Major};  // G
  const int center = 62;
  std::vector<int> previous;
  for (int root : {0, 4, 5, 3, 0, 1, 4}) {
    for (bool seventh : {false, true}) {
      std::vector<int> voicing = VoiceChord(key, root, seventh, center, previous);
      // Sets ignore octave and doubling, so any inversion passes if it has all the chord's notes
      // and no others.
      std::set<int> want, got;
      for (int d : ChordDegrees(root, seventh)) want.insert((key.tonic + DegreeSemitones(key.mode, d)) % 12);
      for (int p : voicing) got.insert(p % 12);
      EXPECT_EQ(got, want) << "root " << root;
      // Around 62 the voicing must stay within 53 to 74.
      EXPECT_GE(voicing.front(), center - 9);
      EXPECT_LE(voicing.back(), center + 12);
      if (previous.size() == voicing.size()) {
        int moved = 0;
        for (size_t i = 0; i < voicing.size(); ++i) moved += std::abs(voicing[i] - previous[i]);
        // Root-position jumps would move 12 or more; good voice leading keeps it small.
        EXPECT_LE(moved, 8) << "root " << root;
      }
      previous = voicing;
    }
  }
}

TEST(Harmony, BassRootsSitInTheirRange) {
  Key key{4, Mode::Minor};  // E
  for (int degree = 0; degree < 7; ++degree) {
    int pitch = RootPitchInRange(key, degree, 31, 43);
    EXPECT_GE(pitch, 31 - 6);
    EXPECT_LE(pitch, 43 + 6);
    EXPECT_EQ(pitch % 12, (4 + DegreeSemitones(Mode::Minor, degree)) % 12);
  }
}

TEST(Harmony, ProgressionsAvoidTheOneAlreadyTaken) {
  for (Mode mode : {Mode::Major, Mode::Minor, Mode::Dorian}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Rng rng(seed);
      std::vector<int> first = ChooseProgression(mode, rng, {});
      // The generator runs on from the first draw, and the progression passed in is the one to
      // avoid.
      std::vector<int> second = ChooseProgression(mode, rng, first);
      EXPECT_EQ(first.size(), 4u);
      EXPECT_NE(first, second) << ModeName(mode) << " seed " << seed;
    }
  }
}

}  // namespace
}  // namespace quor::songgen
