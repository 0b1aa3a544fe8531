/*
 * Checks the two steps that make right-to-left text drawable from left to right: Arabic shaping,
 * which replaces letters by their joined forms, and reordering from logical into visual order.
 * Tables of cases feed each step on its own, in code points, and compare the results as UTF-8.
 * Separate tests cover the UTF-8 overloads, text of several lines, and both steps chained. Shaping
 * has to come first, because it looks at neighbours in reading order.
 */
#include "engine/text/Bidi.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Arabic letters by name, so that the expected visual orders read left to right in the source.
#define ALEF "\u0627"
// Macros, not constants, because adjacent literals are joined by the compiler: after U"" the
// letters become part of a char32_t string, and on their own they form a UTF-8 one.
#define BEH "\u0628"
#define TEH "\u062A"

// `logical` is the order in which the text is read and stored, `visual` the order in which it is
// drawn from left to right.
struct ReorderCase {
  const char* name;
  std::u32string logical;
  BaseDirection direction;
  std::u32string visual;
};

class LogicalToVisualTest : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(LogicalToVisualTest, GivesTheVisualOrder) {
  const auto& c = GetParam();
  EXPECT_EQ(Utf32ToUtf8(LogicalToVisual(std::u32string_view(c.logical), c.direction)), Utf32ToUtf8(c.visual));
}

using enum BaseDirection;

// In "DecimalNumberAndPercent" the digits follow an Arabic letter and so count as an Arabic
// number: "3.5" holds together, but the percent sign does not attach to it and moves to the left,
// giving "%3.5". In "BracketsAreMirrored" plain reversal would give ")" BEH "(" ALEF; mirroring
// swaps the brackets, so they still enclose BEH.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogicalToVisualTest,
    ::testing::Values(
        ReorderCase{"LatinInRtlKeepsItsOrder", U"abc", RightToLeft, U"abc"},
        ReorderCase{"ArabicIsReversed", U"" ALEF BEH TEH, RightToLeft, U"" TEH BEH ALEF},
        ReorderCase{"DigitsStayLeftToRight", U"" ALEF " 123 " BEH, RightToLeft, U"" BEH " 123 " ALEF},
        ReorderCase{"DecimalNumberAndPercent", U"" BEH " 3.5%", RightToLeft, U"%3.5 " BEH},
        ReorderCase{"LatinWordBetweenArabic", U"" ALEF " abc " BEH, RightToLeft, U"" BEH " abc " ALEF},
        ReorderCase{"ArabicWordInLatinLine", U"abc " ALEF BEH TEH " def", LeftToRight,
                    U"abc " TEH BEH ALEF " def"},
        ReorderCase{"LatinFirstInRtlGoesRight", U"abc " ALEF BEH TEH, RightToLeft, U"" TEH BEH ALEF " abc"},
        ReorderCase{"AutoTakesLatinFirstStrong", U"abc " ALEF BEH TEH, Auto, U"abc " TEH BEH ALEF},
        ReorderCase{"AutoTakesArabicFirstStrong", U"" ALEF BEH TEH " abc", Auto, U"abc " TEH BEH ALEF},
        ReorderCase{"ArabicFirstInLtrStaysLeft", U"" ALEF BEH TEH " abc", LeftToRight,
                    U"" TEH BEH ALEF " abc"},
        ReorderCase{"BracketsAreMirrored", U"" ALEF "(" BEH ")", RightToLeft, U"(" BEH ")" ALEF},
        // The localisation layer's right-to-left mark decides the direction and stays in the text.
        ReorderCase{"LeadingRtlMark",
                    U"\u200F"
                    "abc 12",
                    Auto, U"abc 12\u200F"},
        ReorderCase{"Empty", U"", RightToLeft, U""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BidiTest, Utf8LineMatchesCodePoints) {
  // Each Arabic letter takes two bytes in UTF-8, so reordering bytes instead of code points would
  // break them.
  EXPECT_EQ(LogicalToVisual(std::string_view(ALEF " 123 " BEH), RightToLeft), BEH " 123 " ALEF);
}

TEST(BidiTest, LinesAreReorderedOnTheirOwnAndKeepTheirOrder) {
  // The line break is kept at the end of each line, the last one included. Reordering the whole
  // text in one go would move the second line before the first.
  EXPECT_EQ(LogicalToVisualLines(ALEF BEH "\n" BEH TEH "\n", RightToLeft), BEH ALEF "\n" TEH BEH "\n");
  EXPECT_EQ(LogicalToVisualLines("ab\n" ALEF BEH, Auto), "ab\n" BEH ALEF);
}

// `shaped` is still in logical order; shaping changes forms, not positions.
struct ShapingCase {
  const char* name;
  std::u32string logical;
  std::u32string shaped;
};

class ArabicShapingTest : public ::testing::TestWithParam<ShapingCase> {};

TEST_P(ArabicShapingTest, GivesPresentationForms) {
  const auto& c = GetParam();
  EXPECT_EQ(Utf32ToUtf8(ArabicShaping(std::u32string_view(c.logical))), Utf32ToUtf8(c.shaped));
}

// A letter's form depends on whether its neighbours join: two BEH become initial U+FE91 and final
// U+FE90, and a space between letters breaks the joining. Lam followed by alef becomes one
// ligature, so the result can be shorter than the input: "AlSalam" goes from six code points to
// five.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArabicShapingTest,
    ::testing::Values(
        // "marhaba": meem initial, reh final (reh never joins the next letter), hah initial,
        // beh medial, alef final.
        ShapingCase{"Hello", U"\u0645\u0631\u062D\u0628\u0627", U"\uFEE3\uFEAE\uFEA3\uFE92\uFE8E"},
        // "kitab": the beh after alef stands alone.
        ShapingCase{"IsolatedAfterAlef", U"\u0643\u062A\u0627\u0628", U"\uFEDB\uFE98\uFE8E\uFE8F"},
        ShapingCase{"SingleLetter", U"\u0628", U"\uFE8F"},
        ShapingCase{"TwoLetters", U"\u0628\u0628", U"\uFE91\uFE90"},
        ShapingCase{"LamAlefAlone", U"\u0644\u0627", U"\uFEFB"},
        // "salam": the lam-alef ligature in its final form, the meem after it isolated.
        ShapingCase{"LamAlefFinal", U"\u0633\u0644\u0627\u0645", U"\uFEB3\uFEFC\uFEE1"},
        ShapingCase{"AlSalam", U"\u0627\u0644\u0633\u0644\u0627\u0645", U"\uFE8D\uFEDF\uFEB4\uFEFC\uFEE1"},
        // A vowel mark is transparent: the meem still joins the reh.
        ShapingCase{"MarkDoesNotBreakJoining", U"\u0645\u064E\u0631", U"\uFEE3\u064E\uFEAE"},
        ShapingCase{"WordsJoinOnlyWithin", U"\u0628\u0628 \u0628", U"\uFE91\uFE90 \uFE8F"},
        ShapingCase{"LatinAndDigitsUnchanged", U"abc 123", U"abc 123"},
        ShapingCase{"ByteOrderMarkInTextIsKept", U"\uFEFF\u0644\u0627", U"\uFEFF\uFEFB"},
        ShapingCase{"Empty", U"", U""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BidiTest, ShapedThenReorderedIsReadyToDraw) {
  const std::string shaped = ArabicShaping(std::string_view("\u0645\u0631\u062D\u0628\u0627"));
  // The same five forms as in the "Hello" case, reversed: the initial meem U+FEE3 now stands last,
  // at the right edge where reading starts. Reordering before shaping would have swapped initial
  // and final forms.
  EXPECT_EQ(LogicalToVisual(shaped, RightToLeft), "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
}

}  // namespace
}  // namespace eng
