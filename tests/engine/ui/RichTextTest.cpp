/*
 * Feeds marked-up strings to ParseRichText and StripRichText from one table, checking the coloured
 * spans and that the stripped text equals those spans joined together.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

const Color kRed{1, 0, 0, 1};
// The alpha is written as 128 / 255, about 0.502, since spans are compared with == and 0.5 would
// not match.
const Color kHalfGreen{0, 1, 0, 0x80 / 255.0f};

struct RichCase {
  const char* name;
  std::string text;
  std::vector<RichSpan> spans;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, ColourTagsBecomeSpans) {
  const RichCase& c = GetParam();
  EXPECT_EQ(ParseRichText(c.text), c.spans);
  std::string plain;
  // Markup that is not understood stays in the spans as text, so it has to survive stripping too.
  for (const RichSpan& s : c.spans) plain += s.text;
  EXPECT_EQ(StripRichText(c.text), plain);
}

// Closing an inner tag brings back the outer colour, and a tag pair around nothing yields no span.
// A tag that is unclosed, stray, unknown or has a bad colour stays as plain text in one span. The
// name becomes part of the test's name, so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        RichCase{"Plain", "no tags", {{"no tags", std::nullopt}}}, RichCase{"Empty", "", {}},
        RichCase{"OneColour",
                 "a <color=#ff0000>red</color> b",
                 {{"a ", std::nullopt}, {"red", kRed}, {" b", std::nullopt}}},
        RichCase{"AnyCase", "<COLOR=#FF0000>x</Color>", {{"x", kRed}}},
        RichCase{"Alpha", "<color=#00FF0080>g</color>", {{"g", kHalfGreen}}},
        RichCase{"Nested",
                 "<color=#FF0000>r<color=#00FF0080>g</color>r</color>",
                 {{"r", kRed}, {"g", kHalfGreen}, {"r", kRed}}},
        RichCase{"UnclosedIsText", "<color=#FF0000>open", {{"<color=#FF0000>open", std::nullopt}}},
        RichCase{"StrayCloseIsText", "a</color>b", {{"a</color>b", std::nullopt}}},
        RichCase{"BadColourIsText", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        RichCase{"OtherTagsAreText", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        RichCase{"EmptySpan", "<color=#FF0000></color>z", {{"z", std::nullopt}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
