/*
 * Checks the conversion between UTF-8 bytes and UTF-32 code points in both directions. Valid text
 * must survive the round trip, and input that cannot be converted turns into U+FFFD while the text
 * around it is kept.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(Utf8Test, RoundTripsEveryEncodedLength) {
  const std::u32string text = U"a\u00E9\u65E5\U0001F600z";  // 1, 2, 3 and 4 bytes
  const std::string utf8 = Utf32ToUtf8(text);
  EXPECT_EQ(utf8, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80z");
  EXPECT_EQ(Utf8ToUtf32(utf8), text);
}

// Bytes are given as hex escapes because they are not valid UTF-8.
struct MalformedCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class Utf8MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Utf8MalformedTest, EachBrokenSequenceBecomesOneReplacement) {
  // A broken sequence counts once, however many bytes it has, and must not swallow what follows:
  // E6 97 before "z" gives one U+FFFD, then "z".
  EXPECT_EQ(Utf8ToUtf32(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8MalformedTest,
                         ::testing::Values(MalformedCase{"StrayContinuation", "a\x80z", U"a\uFFFDz"},
                                           MalformedCase{"TruncatedBeforeAscii", "a\xE6\x97z", U"a\uFFFDz"},
                                           MalformedCase{"TruncatedAtEnd", "a\xC3", U"a\uFFFD"},
                                           MalformedCase{"Overlong", "\xC0\xAF", U"\uFFFD"},
                                           MalformedCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD"},
                                           MalformedCase{"PastLastCodePoint", "\xF4\x90\x80\x80", U"\uFFFD"},
                                           MalformedCase{"InvalidLeadByte",
                                                         "\xFF"
                                                         "b",
                                                         U"\uFFFDb"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, UnencodableValuesAreWrittenAsReplacement) {
  // A surrogate and the first value past U+10FFFF, both made by casts since no character literal
  // can hold them. EF BF BD is U+FFFD in UTF-8.
  EXPECT_EQ(Utf32ToUtf8(std::u32string{U'a', static_cast<char32_t>(0xD800), static_cast<char32_t>(0x110000)}),
            "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace eng
