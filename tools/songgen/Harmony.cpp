/*
 * Turns scale degrees into MIDI pitches and picks chords. Degrees count from the tonic without
 * bounds; DegreeSemitones maps them through the scale, and the pitch and voicing functions build
 * on it. VoiceChord takes the last voicing as input, so smooth movement depends on the caller
 * passing each result on to the next call.
 */
#include "tools/songgen/Harmony.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace quor::songgen {
namespace {

const int* Scale(Mode mode) {
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  static const int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
  switch (mode) {
    case Mode::Major:
      return kMajor;
    case Mode::Minor:
      return kMinor;
    case Mode::Dorian:
      return kDorian;
  }
  return kMajor;
}

int FloorDiv(int a, int b) {
  // Plain division rounds towards zero, but degrees below the tonic need rounding down: -1 over 7
  // gives -1 and not 0.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The drawn number is an index into these lists, so adding or reordering entries changes the song
// a seed gives.
std::vector<std::vector<int>> Progressions(Mode mode) {
  switch (mode) {
    case Mode::Major:
      return {{0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {3, 0, 4, 5},
              {0, 3, 5, 4}, {0, 2, 3, 4}, {1, 4, 0, 5}};
    case Mode::Minor:
      return {{0, 5, 2, 6}, {0, 6, 5, 6}, {0, 5, 3, 4}, {0, 3, 6, 2}, {5, 6, 0, 0}, {0, 3, 5, 6}};
    case Mode::Dorian:
      return {{0, 3, 0, 3}, {0, 3, 6, 3}, {0, 6, 3, 0}, {0, 1, 0, 3}, {3, 0, 6, 0}};
  }
  return {{0, 4, 5, 3}};
}

}  // namespace

int DegreeSemitones(Mode mode, int degree) {
  int octave = FloorDiv(degree, 7);
  // In major, degree 9 is octave 1, index 2, hence 16 semitones; degree -1 is octave -1, index 6,
  // hence -1.
  int index = degree - octave * 7;
  return octave * 12 + Scale(mode)[index];
}

int DegreePitch(const Key& key, int degree, int octave) {
  return 12 * (octave + 1) + key.tonic + DegreeSemitones(key.mode, degree);
}

std::vector<int> ChordDegrees(int root, bool seventh) {
  std::vector<int> degrees = {root, root + 2, root + 4};
  if (seventh) degrees.push_back(root + 6);
  return degrees;
}

int RootPitchInRange(const Key& key, int rootDegree, int low, int high) {
  int pc = (key.tonic + DegreeSemitones(key.mode, rootDegree)) % 12;
  int mid = (low + high) / 2;
  int best = pc;
  for (int p = pc; p <= high + 12; p += 12) {
    // On a tie the lower pitch stays: for 31 to 43 the middle is 37, and a G becomes 31, not 43.
    if (std::abs(p - mid) < std::abs(best - mid)) best = p;
  }
  return best;
}

std::vector<int> VoiceChord(const Key& key, int root, bool seventh, int center,
                            const std::vector<int>& previous) {
  std::vector<int> degrees = ChordDegrees(root, seventh);
  std::vector<int> best;
  int bestCost = INT_MAX;
  // Every inversion in the octaves around center; cost is the movement from the previous chord,
  // or the distance from center for the first.
  for (int octave = 2; octave <= 5; ++octave) {
    for (size_t inversion = 0; inversion < degrees.size(); ++inversion) {
      std::vector<int> pitches;
      for (size_t i = 0; i < degrees.size(); ++i) {
        // Degrees moved past the top go up an octave: 0, 2, 4 in first inversion is 2, 4, 7, so
        // pitches stay in rising order.
        int d = degrees[(i + inversion) % degrees.size()] + (i + inversion >= degrees.size() ? 7 : 0);
        pitches.push_back(DegreePitch(key, d, octave));
      }
      int lowest = pitches.front(), highest = pitches.back();
      if (lowest < center - 9 || highest > center + 12) continue;
      int cost = 0;
      // Voices are compared one to one from the lowest up, so after a chord with another number of
      // notes the distance from center decides.
      if (previous.size() == pitches.size()) {
        for (size_t i = 0; i < pitches.size(); ++i) cost += std::abs(pitches[i] - previous[i]);
      } else {
        cost = std::abs((lowest + highest) / 2 - center);
      }
      if (cost < bestCost) {
        bestCost = cost;
        best = pitches;
      }
    }
  }
  // No voicing fitted the window, so take root position in the octave of center: 4 for 60.
  if (best.empty()) {
    for (int d : degrees) best.push_back(DegreePitch(key, d, center / 12 - 1));
  }
  return best;
}

std::vector<int> ChooseProgression(Mode mode, Rng& rng, const std::vector<int>& avoid) {
  std::vector<std::vector<int>> all = Progressions(mode);
  std::vector<int> chosen = all[rng.Range(0, static_cast<int>(all.size()) - 1)];
  // An empty avoid matches nothing, so the first draw stands. After eight redraws a repeat is
  // accepted.
  for (int tries = 0; chosen == avoid && tries < 8; ++tries) {
    chosen = all[rng.Range(0, static_cast<int>(all.size()) - 1)];
  }
  return chosen;
}

}  // namespace quor::songgen
