/*
 * Checks the random source in two ways: exact values for fixed seeds, and bounds, coverage and
 * averages over many draws. All sources here are seeded with constants, so the statistical tests
 * draw the same numbers on each run and do not fail by chance. The last test ties the shared
 * static generator to a private source with the same seed.
 */
#include "engine/kernel/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace eng {
namespace {

TEST(Random, SeedGivesTheSameNumbersOnEveryPlatform) {
  // Reference values of splitmix64-seeded xoshiro128**, computed outside this code base.
  struct Case {
    uint32_t seed;
    uint32_t first[4];
  };
  const Case cases[] = {
      {0, {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405}},
      {1, {0x650941ba, 0x54d30301, 0x25d2f321, 0x3fabdca9}},
      {12345, {0x89f4befd, 0x94e95a78, 0x7a8293bc, 0xf0f3ccf8}},
  };
  for (const Case& c : cases) {
    RandomSource source(c.seed);
    for (uint32_t expected : c.first) EXPECT_EQ(source.NextUInt(), expected) << "seed " << c.seed;
  }
  // These values also fix how Range maps a draw. The first draw for this seed, 0x89f4befd, is
  // about 0.539 of 2^32, and 0.539 * 100 gives 53. Another mapping would break the list even with
  // the same generator.
  RandomSource ranges(12345);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(ranges.Range(0, 100));
  EXPECT_EQ(drawn, (std::vector<int>{53, 58, 47, 94, 29, 11, 33, 80}));
  RandomSource values(7);
  EXPECT_EQ(values.Value(), 0.4193505048751831f);
  EXPECT_EQ(values.Value(), 0.6968157291412354f);
}

TEST(Random, ReseedingRestartsTheSequence) {
  RandomSource source(99);
  const uint32_t a = source.NextUInt(), b = source.NextUInt();
  source.Seed(99);
  EXPECT_EQ(source.NextUInt(), a);
  EXPECT_EQ(source.NextUInt(), b);
  source.Seed(100);
  EXPECT_NE(source.NextUInt(), a);
}

TEST(Random, IntegerRangeStaysInsideAndReachesBothEnds) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 3}, {-5, 5}, {7, 8}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  RandomSource source(3);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = source.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // The maximum is exclusive, so -5..5 must show 10 different values. The subtraction is done in
    // 64 bits, so it cannot overflow.
    EXPECT_EQ(static_cast<int64_t>(seen.size()), int64_t{c.max} - c.min) << c.min << ".." << c.max;
  }
  for (int i = 0; i < 1000; ++i) {
    // This range is 2^32 - 1 wide, more than an int can hold, so a width computed in int would
    // overflow.
    const int v = source.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

// A maximum at or below the minimum is not an error and the bounds are not swapped: (9, 2) gives
// 9.
TEST(Random, EmptyIntegerRangeAnswersItsMinimum) {
  RandomSource source(5);
  EXPECT_EQ(source.Range(4, 4), 4);
  EXPECT_EQ(source.Range(9, 2), 9);
  EXPECT_EQ(source.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, WideIntegerRangeHasNoModuloBias) {
  // With a plain remainder, the first third of a 3 * 2^30 wide range would come up half the time.
  RandomSource source(11);
  const int min = INT_MIN;
  // 3 * 2^30 does not fit in an int, so the sum is made in 64 bits; the result, 2^30, fits again.
  const int max = static_cast<int>(int64_t{INT_MIN} + 3 * (int64_t{1} << 30));
  const int firstThirdEnd = INT_MIN + (1 << 30);
  int inFirstThird = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) inFirstThird += source.Range(min, max) < firstThirdEnd;
  // The standard deviation of this share over 30000 draws is about 0.0027, so 0.015 leaves ample
  // room yet is far from the 0.5 of a biased range.
  EXPECT_NEAR(static_cast<double>(inFirstThird) / kDraws, 1.0 / 3, 0.015);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  struct Case {
    float min, max;
  };
  // Unlike the integer version, reversed bounds still cover the span between them, so 5..1 is
  // checked as 1..5.
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {0.1f, 0.3f}, {5.0f, 1.0f}, {3.0f, 3.0f}};
  RandomSource source(8);
  for (const Case& c : cases) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      const float v = source.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
    }
    // The tolerance grows with the width of the range; the small constant keeps it above zero for
    // 3..3.
    EXPECT_NEAR(sum / kDraws, (lo + hi) / 2.0, (hi - lo) * 0.01 + 1e-6);
  }
}

TEST(Random, ValueSpansZeroToOne) {
  RandomSource source(21);
  float lowest = 1, highest = 0;
  double sum = 0;
  constexpr int kDraws = 50000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = source.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    sum += v;
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(Random, SharedSourceFollowsItsSeedAndOwnSourcesStayApart) {
  Random::Seed(12345);
  RandomSource own(12345);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0, 100), own.Range(0, 100));
  // Drawing from a private source leaves the shared sequence where it was.
  Random::Seed(42);
  const float first = Random::Value();
  Random::Seed(42);
  RandomSource(42).Value();
  EXPECT_EQ(Random::Value(), first);
  Random::Seed(42);
  // After the same seed, a float range uses the same draw as Value and scales it, so 1..2 gives 1
  // plus that value.
  EXPECT_EQ(Random::Range(1.0f, 2.0f), 1.0f + first);
}

}  // namespace
}  // namespace eng
