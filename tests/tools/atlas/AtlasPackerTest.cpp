/*
 * Hands Pack lists of rectangle sizes and judges the returned Packing by arithmetic on its places,
 * which match the sizes by index. The result is optional, so success is asserted before a place is
 * read.
 */
#include "tools/atlas/AtlasPacker.h"

#include <gtest/gtest.h>

namespace quor::atlas {
namespace {

// Adds kPadding to the far side of each rectangle. The strict comparisons let a gap of exactly
// kPadding pass: with padding 2, a at x 2 and 60 wide, b at x 64 is clear and b at 63 is not.
bool Overlap(const Placement& a, const PackSize& sa, const Placement& b, const PackSize& sb) {
  return a.x < b.x + sb.width + kPadding && b.x < a.x + sa.width + kPadding && a.y < b.y + sb.height + kPadding &&
         b.y < a.y + sa.height + kPadding;
}

TEST(AtlasPacker, PlacesEveryRectInsideWithPaddingAndNoOverlap) {
  const std::vector<std::vector<PackSize>> cases = {
      {{128, 192}},
      {{128, 192}, {96, 192}, {24, 128}, {48, 48}, {180, 180}, {8, 64}, {512, 128}},
      std::vector<PackSize>(40, {96, 96}),
      {{2044, 10}, {10, 2000}},
  };
  for (const std::vector<PackSize>& sizes : cases) {
    const std::optional<Packing> packing = Pack(sizes);
    ASSERT_TRUE(packing) << sizes.size() << " rects";
    ASSERT_EQ(packing->places.size(), sizes.size());
    EXPECT_LE(packing->width, kMaxAtlasSide);
    EXPECT_LE(packing->height, kMaxAtlasSide);
    // Clearing the lowest set bit leaves zero only for a single-bit width: 256 & 255 is 0, but 384
    // & 383 is 256.
    EXPECT_EQ(packing->width & (packing->width - 1), 0) << "widths are powers of two";
    for (size_t i = 0; i < sizes.size(); ++i) {
      const Placement& p = packing->places[i];
      EXPECT_GE(p.x, kPadding);
      EXPECT_GE(p.y, kPadding);
      EXPECT_LE(p.x + sizes[i].width + kPadding, packing->width);
      EXPECT_LE(p.y + sizes[i].height + kPadding, packing->height);
      for (size_t j = i + 1; j < sizes.size(); ++j)
        EXPECT_FALSE(Overlap(p, sizes[i], packing->places[j], sizes[j])) << i << " and " << j;
    }
  }
}

TEST(AtlasPacker, ChoosesASmallPictureAndRefusesWhatCannotFit) {
  // Sixteen 60 px squares fill a 256-wide picture in four shelves of 62 px.
  const std::optional<Packing> small = Pack(std::vector<PackSize>(16, {60, 60}));
  ASSERT_TRUE(small);
  EXPECT_LE(static_cast<long>(small->width) * small->height, 256L * 256);

  EXPECT_FALSE(Pack({{kMaxAtlasSide, 8}})) << "no room for the padding";
  // Five million pixels of squares against 2048 * 2048 = 4,194,304, so no arrangement can work.
  EXPECT_FALSE(Pack(std::vector<PackSize>(5, {1000, 1000}))) << "more than one 2048 picture holds";
}

TEST(AtlasPacker, TheSameListAlwaysPacksTheSameWay) {
  // Equal and turned sizes give a sort ties to break, where an unstable order would show as
  // swapped places.
  const std::vector<PackSize> sizes = {{30, 40}, {40, 30}, {30, 40}, {64, 64}, {10, 10}};
  const std::optional<Packing> a = Pack(sizes);
  const std::optional<Packing> b = Pack(sizes);
  ASSERT_TRUE(a && b);
  for (size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(a->places[i].x, b->places[i].x);
    EXPECT_EQ(a->places[i].y, b->places[i].y);
  }
}

}  // namespace
}  // namespace quor::atlas
