#pragma once
// The game's random numbers. One shared source serves all game code (Random); tests and
// systems that need their own sequence hold a RandomSource. The generator (xoshiro128**,
// seeded through splitmix64) and every mapping to a range are our own integer arithmetic, so a
// seed gives the same numbers on every platform and library version.
#include <cstdint>

namespace eng {

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 0) { Seed(seed); }

  void Seed(uint32_t seed);
  // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, maxInclusive], both ends reachable; also works with the ends swapped.
  float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends reachable, on a grid of 2^-24.
  float Value();
  // The next raw 32 bits.
  uint32_t NextUInt();

 private:
  // Uniform in [0, bound) without modulo bias; bound > 0.
  uint32_t Below(uint32_t bound);

  uint32_t state_[4] = {};
};

class Random {
 public:
  static void Seed(uint32_t seed) { Shared().Seed(seed); }
  static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
  static float Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
  static float Value() { return Shared().Value(); }
  // Seeded from the system's entropy at first use, so that installs differ until Seed is called.
  // Main thread only, like the game code that draws from it.
  static RandomSource& Shared();
};

}  // namespace eng
