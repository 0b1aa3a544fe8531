/*
 * Checks how a FontChain measures text and breaks it into lines, and how each line is split into
 * runs by font. Expected sizes are derived from the fonts themselves, through PreferredWidth and
 * LineHeight, so hardly any pixel values are written down. The wrap cases go through one
 * parameterised test that compares the text of the lines, while separate tests cover heights, run
 * positions and the empty inputs. A wrap width of 0 means no wrapping.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Log.h"
#include "engine/text/FontChain.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/FontFixture.h"

namespace eng {
namespace {

constexpr int kSize = 20;

class TextLayoutTest : public test::FontFixture {
 protected:
  // Joins the runs of each line, so a comparison sees where lines break but not where the font
  // changes. A line without text comes back as an empty string, which keeps blank lines countable.
  static std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
      std::u32string text;
      for (const auto& run : line.runs) text += run.text;
      lines.push_back(Utf32ToUtf8(text));
    }
    return lines;
  }
};

TEST_F(TextLayoutTest, TwiceTheTextIsAboutTwiceAsWide) {
  const FontChain chain = Chain("English");
  // Latin, Han and shaped Arabic, all through the English chain, so the doubling must also hold
  // for text drawn with fallback fonts.
  for (std::string text : {"abc", "Hello world", "\u65E5\u672C\u8A9E", "\uFEE3\uFEAE\uFEA3\uFE92\uFE8E"}) {
    SCOPED_TRACE(text);
    const float once = chain.PreferredWidth(text, kSize);
    EXPECT_GT(once, 0);
    EXPECT_NEAR(chain.PreferredWidth(text + text, kSize), 2 * once, 2);
    EXPECT_NEAR(chain.PreferredWidth(text, 2 * kSize), 2 * once, 3);
  }
}

TEST_F(TextLayoutTest, PreferredWidthIsTheWidestExplicitLine) {
  const FontChain chain = Chain("English");
  const float longLine = chain.PreferredWidth("a much longer line", kSize);
  // The widest line is in the middle, so taking the first or last line's width would fail.
  EXPECT_EQ(chain.PreferredWidth("short\na much longer line\nmid line", kSize), longLine);
  // Wrapping does not narrow the preferred width.
  EXPECT_EQ(chain.Layout("a much longer line", kSize, 0).width, longLine);
}

// Spacing scales only the steps between lines, never the first line. Three lines at 1.5 give 1 + 2
// * 1.5 = 4 line heights, and at 0.5 they give 2. A newline at the end opens one more, empty line,
// so "one\n" counts as two.
TEST_F(TextLayoutTest, HeightIsOneLineHeightPlusAnAdvancePerFurtherLine) {
  const FontChain chain = Chain("English");
  const int lineHeight = chain.Fonts().front()->LineHeight(kSize);
  struct Case {
    const char* text;
    float spacing;
    int lines;
  };
  for (const Case& c : {Case{"one", 1, 1}, Case{"one\ntwo", 1, 2}, Case{"one\ntwo\nthree", 1.5f, 3},
                        Case{"one\ntwo\nthree", 0.5f, 3}, Case{"one\n", 1, 2}}) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = chain.Layout(c.text, kSize, 0, c.spacing);
    EXPECT_EQ(layout.lines.size(), static_cast<size_t>(c.lines));
    EXPECT_FLOAT_EQ(layout.height, lineHeight + (c.lines - 1) * lineHeight * c.spacing);
    EXPECT_FLOAT_EQ(chain.PreferredHeight(c.text, kSize, 0, c.spacing), layout.height);
  }
}

TEST_F(TextLayoutTest, WrapWidthForcesASecondLine) {
  const FontChain chain = Chain("English");
  const float full = chain.PreferredWidth("Hello world", kSize);
  const int lineHeight = chain.Fonts().front()->LineHeight(kSize);
  // Text exactly as wide as the limit still fits; one pixel less moves "world" to a second line.
  EXPECT_FLOAT_EQ(chain.PreferredHeight("Hello world", kSize, full, 1), lineHeight);
  EXPECT_FLOAT_EQ(chain.PreferredHeight("Hello world", kSize, full - 1, 1), 2 * lineHeight);
  // One full line plus one step of 1.5 makes 2.5 line heights.
  EXPECT_FLOAT_EQ(chain.PreferredHeight("Hello world", kSize, full - 1, 1.5f), 2.5f * lineHeight);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  const TextLayout layout = Chain("English").Layout("", kSize, 100);
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(layout.width, 0);
  EXPECT_EQ(layout.height, 0);
  // The line height is filled in even without lines, so a caller can still size an empty field.
  EXPECT_GT(layout.lineHeight, 0);
}

// One text, the width it must fit, and the lines expected from it. The name becomes part of the
// test's name and must be unique.
struct WrapCase {
  const char* name;
  const char* language;
  std::string text;
  // The wrap width is this text's width, so each case reads as "lines no wider than this".
  std::string widthOf;
  std::vector<std::string> lines;
};

class TextWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, BreaksWhereExpected) {
  const auto& c = GetParam();
  const FontChain chain = Chain(c.language);
  // Measured with the same chain and size as the layout, so a limit equal to an expected line's
  // width lets that line just fit.
  const float wrapWidth = chain.PreferredWidth(c.widthOf, kSize);
  const TextLayout layout = chain.Layout(c.text, kSize, wrapWidth);
  EXPECT_EQ(LineTexts(layout), c.lines);
  // The subtraction is unsigned, so a case must expect at least one line; an empty list would wrap
  // round to a huge count.
  EXPECT_FLOAT_EQ(layout.height, layout.lineHeight + (c.lines.size() - 1) * layout.lineAdvance);
}

// Shaped Arabic words, already in display order as the localisation layer hands them over.
#define MARHABA "\uFEE3\uFEAE\uFEA3\uFE92\uFE8E"
// These are macros because neighbouring string literals join at compile time, which lets a case
// write MARHABA " " KITAB as one text.
#define KITAB "\uFEDB\uFE98\uFE8E\uFE8F"
// The middle code point is a ligature of two letters, so the word has three code points for four
// letters.
#define SALAM "\uFEB3\uFEFC\uFEE1"

// Breaks are tried at spaces first: "Hello worl" is one letter too narrow, so all of "world" moves
// down. A word wider than the limit is cut between characters, but only after it has been given a
// line of its own. A line takes at least one character or unbreakable group even when that is too
// wide, as with "WW" in the width of "i"; otherwise the layout could not advance. Chinese,
// Japanese and Thai also break without spaces, while Korean and Hindi words stay whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(
        WrapCase{"TwoWords", "English", "Hello world", "Hello worl", {"Hello", "world"}},
        WrapCase{"FitsExactly", "English", "Hello world", "Hello world", {"Hello world"}},
        WrapCase{"WordsFillALine", "English", "one two three", "one two", {"one two", "three"}},
        WrapCase{"SpacesAtTheBreakAreDropped", "English", "Hello    Hello", "Hello", {"Hello", "Hello"}},
        WrapCase{"LeadingSpacesStay", "English", "  ab cd", "  ab", {"  ab", "cd"}},
        WrapCase{"LongWordIsCut", "English", "abcdeabcde", "abcde", {"abcde", "abcde"}},
        WrapCase{"LongWordStartsItsOwnLine", "English", "a abcdeabcde", "abcde", {"a", "abcde", "abcde"}},
        WrapCase{"OneCharacterPerLineAtLeast", "English", "WW", "i", {"W", "W"}},
        // A cut word keeps each base with its marks: the vowel sign after ka, the conjunct of ka, virama, ka.
        WrapCase{"SpacingMarksStayWithTheirBase",
                 "Hindi",
                 "\u0915\u093E\u0915\u093E",
                 "\u0915",
                 {"\u0915\u093E", "\u0915\u093E"}},
        WrapCase{"ConjunctIsNotCut", "Hindi", "\u0915\u094D\u0915", "\u0915", {"\u0915\u094D\u0915"}},
        WrapCase{"ExplicitNewline", "English", "ab\ncd", "abcd", {"ab", "cd"}},
        WrapCase{"EmptyLineKept", "English", "ab\n\ncd", "abcd", {"ab", "", "cd"}},
        WrapCase{"DirectionMarksAreNotDrawn",
                 "English",
                 "\u200F"
                 "abc",
                 "abc",
                 {"abc"}},
        WrapCase{"ArabicWords",
                 "Arabic",
                 MARHABA " " KITAB " " SALAM,
                 MARHABA " " KITAB,
                 {MARHABA " " KITAB, SALAM}},
        WrapCase{"ChineseBetweenCharacters",
                 "ChineseSimplified",
                 "\u7B80\u4F53\u4E2D\u6587\u7B80\u4F53\u4E2D\u6587",
                 "\u7B80\u4F53\u4E2D\u6587",
                 {"\u7B80\u4F53\u4E2D\u6587", "\u7B80\u4F53\u4E2D\u6587"}},
        // The full stop may not start a line, so the character before it moves down with it.
        WrapCase{"JapaneseClosingPunctuation",
                 "Japanese",
                 "\u65E5\u672C\u8A9E\u3067\u3059\u3002",
                 "\u65E5\u672C\u8A9E\u3067\u3059",
                 {"\u65E5\u672C\u8A9E\u3067", "\u3059\u3002"}},
        WrapCase{"JapaneseOpeningBracket",
                 "Japanese",
                 "\u65E5\u672C\u300C\u8A9E\u300D",
                 "\u65E5\u672C\u300C",
                 {"\u65E5\u672C", "\u300C\u8A9E\u300D"}},
        WrapCase{"KoreanAtSpaces",
                 "Korean",
                 "\uD55C\uAD6D\uC5B4 \uD55C\uAD6D\uC5B4",
                 "\uD55C\uAD6D\uC5B4 \uD55C",
                 {"\uD55C\uAD6D\uC5B4", "\uD55C\uAD6D\uC5B4"}},
        WrapCase{"ThaiWithoutSpaces",
                 "Thai",
                 "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E20\u0E32\u0E29\u0E32",
                 "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22",
                 {"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", "\u0E20\u0E32\u0E29\u0E32"}},
        WrapCase{"HindiAtSpaces",
                 "Hindi",
                 "\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E",
                 "\u0926\u0941\u0928\u093F\u092F\u093E",  // the wider word once shaped
                 {"\u0928\u092E\u0938\u094D\u0924\u0947", "\u0926\u0941\u0928\u093F\u092F\u093E"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The spaces on both sides of the Arabic word stay with the Latin runs, so the text gives three
// runs and not five.
TEST_F(TextLayoutTest, RunsSplitWhereTheFontChangesAndSitSideBySide) {
  const FontChain chain = Chain("English");
  const TextLayout layout = chain.Layout("Hi " MARHABA " ok", kSize);
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& runs = layout.lines[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].font->Name(), "NotoSans-Regular.ttf");
  EXPECT_EQ(runs[1].font->Name(), "NotoSansArabic-Regular.ttf");
  EXPECT_EQ(runs[2].font->Name(), "NotoSans-Regular.ttf");
  EXPECT_EQ(Utf32ToUtf8(runs[0].text), "Hi ");
  EXPECT_EQ(Utf32ToUtf8(runs[1].text), MARHABA);
  EXPECT_EQ(Utf32ToUtf8(runs[2].text), " ok");
  // Adds up the widths in run order, so a gap or an overlap between two runs shows up as a wrong
  // x.
  float x = 0;
  for (const auto& run : runs) {
    EXPECT_EQ(run.x, x);
    EXPECT_EQ(run.width, run.font->TextWidth(Utf32ToUtf8(run.text), kSize));
    x += run.width;
  }
  EXPECT_EQ(layout.lines[0].width, x);
  EXPECT_EQ(layout.width, x);
}

TEST_F(TextLayoutTest, LineMetricsComeFromTheFirstFont) {
  const FontChain chain = Chain("English");
  // A reference into the chain's font; chain keeps it alive until the end of the test.
  const Font& first = *chain.Fonts().front();
  // Arabic and Han glyphs come from taller fonts; the lines still step by the first font's height.
  const TextLayout layout = chain.Layout(MARHABA "\n\u65E5\u672C", kSize, 0, 1.25f);
  EXPECT_EQ(layout.ascent, first.Ascent(kSize));
  EXPECT_EQ(layout.lineHeight, first.LineHeight(kSize));
  EXPECT_FLOAT_EQ(layout.lineAdvance, 1.25f * first.LineHeight(kSize));
  // Two lines, hence one full height and one step, whatever the heights of the fallback fonts.
  EXPECT_FLOAT_EQ(layout.height, layout.lineHeight + layout.lineAdvance);
}

TEST_F(TextLayoutTest, EmptyChainLaysOutNothingWithAnErrorLine) {
  LogCapture log;
  // A chain with no fonts has no metrics to lay out with, so it must report that and return
  // instead of reading a first font.
  const TextLayout layout = FontChain().Layout("abc", kSize);
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "[TextLayout] no fonts"));
}

}  // namespace
}  // namespace eng
