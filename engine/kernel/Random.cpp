#include "engine/kernel/Random.h"

#include <algorithm>
#include <random>

namespace eng {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// Value() draws from 2^24 + 1 grid points so that 1 itself comes out as often as any other.
constexpr uint32_t kValueSteps = 1u << 24;

}  // namespace

void RandomSource::Seed(uint32_t seed) {
  uint64_t mix = seed;
  const uint64_t a = SplitMix64(mix);
  const uint64_t b = SplitMix64(mix);
  state_[0] = static_cast<uint32_t>(a);
  state_[1] = static_cast<uint32_t>(a >> 32);
  state_[2] = static_cast<uint32_t>(b);
  state_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero for ever.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t RandomSource::NextUInt() {
  const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

uint32_t RandomSource::Below(uint32_t bound) {
  // Lemire's multiply-and-shift, rejecting the few low products that would bias the result.
  uint64_t product = uint64_t{NextUInt()} * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = uint64_t{NextUInt()} * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t span = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
  return static_cast<int>(int64_t{minInclusive} + Below(span));
}

float RandomSource::Value() {
  const uint32_t k = Below(kValueSteps + 1);
  return static_cast<float>(k) / static_cast<float>(kValueSteps);
}

float RandomSource::Range(float min, float maxInclusive) {
  const float t = Value();
  const float value = min + (maxInclusive - min) * t;
  // Rounding in the product may step just past an end.
  return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

RandomSource& Random::Shared() {
  static RandomSource source(std::random_device{}());
  return source;
}

}  // namespace eng
