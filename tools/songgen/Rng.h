#pragma once
// Seeded generator for everything random in a song. Our own, not <random>'s distributions, whose
// results differ between standard libraries: a seed must give the same song everywhere.
#include <cstdint>
#include <string_view>

namespace quor::songgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  // An independent stream for one part of a song, so that changing how the melody is drawn
  // leaves the drums of the same seed alone.
  Rng Fork(std::string_view stream) const {
    uint64_t h = 14695981039346656037ull;
    for (char c : stream) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Rng(Mix(state_ ^ h));
  }
  Rng Fork(uint64_t index) const { return Rng(Mix(state_ + 0x632be59bd9b4e019ull * (index + 1))); }

  uint64_t Next() {
    state_ += 0x9e3779b97f4a7c15ull;
    return Mix(state_);
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
  // Uniform integer in [lo, hi].
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool Chance(double p) { return Uniform() < p; }

 private:
  static uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  uint64_t state_;
};

}  // namespace quor::songgen
