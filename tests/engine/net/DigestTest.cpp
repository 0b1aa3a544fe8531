/*
 * The digest and Base64 helpers are checked against published test vectors, then against each
 * other by round trips. SHA-1 is taken three ways, from a string, in pieces and from a file, and
 * the same million-byte input ties the three together. Failures are reported by an empty result
 * and a Warning line.
 */
#include "engine/net/Digest.h"

#include <gtest/gtest.h>

#include "NetFixture.h"
#include "engine/kernel/Log.h"

namespace eng::test {
namespace {

const std::string kMillionA(1000000, 'a');

TEST(Digest, Sha1MatchesKnownVectors) {
  struct Case {
    std::string input;
    const char* hex;
  };
  // The last input needs its explicit length of 3, since a C string would end at the first zero
  // byte.
  const Case cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
      {std::string("\0\xff\0", 3), "35a7ea9b5563f39b3283cded62110b88f0bbbb05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 20));
    EXPECT_EQ(Sha1Hex(c.input), c.hex);
  }
}

TEST(Digest, HasherGivesTheSameDigestInPiecesAndStartsOverAfterFinish) {
  Sha1Hasher hasher;
  // Pieces of 999 bytes do not line up with SHA-1's 64-byte blocks, so data must be carried
  // between updates. 1001 pieces cover 999,999 bytes and the last one holds a single byte.
  for (std::size_t at = 0; at < kMillionA.size(); at += 999) hasher.Update(kMillionA.substr(at, 999));
  EXPECT_EQ(ToHex(hasher.Finish()), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  // Finish must leave the hasher as new, because nothing resets it before "abc".
  hasher.Update("abc");
  EXPECT_EQ(ToHex(hasher.Finish()), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Digest, FileDigestStreamsTheFileAndFailsEmptyForAMissingOne) {
  TempFolder folder("quor-net-digest");
  const auto path = (folder.path() / "a.bin").string();
  WriteFile(path, kMillionA);
  EXPECT_EQ(Sha1HexOfFile(path), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
  ASSERT_TRUE(Sha1OfFile(path));
  EXPECT_EQ(*Sha1OfFile(path), Sha1(kMillionA));

  LogCapture log;
  // The hex form reports failure as an empty string, the raw form as an empty optional.
  EXPECT_EQ(Sha1HexOfFile((folder.path() / "missing.bin").string()), "");
  EXPECT_FALSE(Sha1OfFile(folder.path().string())) << "a folder is not a readable file";
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "missing.bin"));
}

TEST(Digest, ListDigestIsPaddedBase64OfTheRawSha1) {
  const std::string digest = Base64Encode(Sha1("abc"));
  EXPECT_EQ(digest, "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  // The raw digest has 20 bytes: six groups of three and two bytes over make seven groups of four
  // characters, the last with one "=".
  EXPECT_EQ(digest.size(), 28u);
}

TEST(Digest, Base64MatchesKnownVectorsBothWays) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // One byte left over gives "==", two give "=", none gives no padding. The last case includes a
  // zero byte and the "/" character.
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xfb\xff", 3), "APv/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    // Empty text must decode to an empty value, which is different from the empty optional that
    // means failure.
    EXPECT_EQ(Base64Decode(c.text), c.bytes);
  }
  // All 256 byte values, to catch trouble with signs or zeros.
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  EXPECT_EQ(Base64Decode(Base64Encode(every)), every);
}

TEST(Digest, Base64DecodeRejectsAnythingButStrictPaddedText) {
  LogCapture log;
  // The texts cover short groups, characters outside the alphabet, white space, padding in front,
  // too much padding and data after padding.
  for (const char* text :
       {"Zg", "Zg=", "Zm9v!A==", "Zm 9v", "Zm9v\n", "=Zg=", "Z===", "Zg==Zg==", "Zm9vYg=a"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Base64Decode(text));
  }
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "Base64Decode"));
}

}  // namespace
}  // namespace eng::test
