#include "tools/songgen/Pcm.h"

#include <gtest/gtest.h>

namespace quor::songgen {
namespace {

TEST(Pcm, RoundsToSixteenBitsAndClampsOverloads) {
  StereoBuffer buffer(5);
  buffer.left = {0.0f, 1.0f, -1.0f, 2.0f, 0.5f};
  buffer.right = {0.25f, -0.25f, -3.0f, 1e-6f, -0.5f};
  std::vector<int16_t> expected = {0, 8192, 32767, -8192, -32767, -32767, 32767, 0, 16384, -16384};
  EXPECT_EQ(ToPcm16(buffer), expected);
}

TEST(Pcm, DigestIsFnv1aOverLittleEndianBytes) {
  EXPECT_EQ(PcmDigest({}), 14695981039346656037ull);  // the FNV-1a offset basis
  std::vector<int16_t> a = {1, 2, 3, 4}, b = {1, 2, 4, 3}, c = {1, 2, 3, 5};
  EXPECT_EQ(PcmDigest(a), PcmDigest(std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_NE(PcmDigest(a), PcmDigest(b));
  EXPECT_NE(PcmDigest(a), PcmDigest(c));
  // 0x0100 and 0x0001 hold the same bytes in different order.
  EXPECT_NE(PcmDigest({0x0100}), PcmDigest({0x0001}));
}

}  // namespace
}  // namespace quor::songgen
