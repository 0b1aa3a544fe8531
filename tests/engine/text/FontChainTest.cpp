/*
 * Checks which fonts a language gets, in which order, and which of them draws each code point.
 * Chains come from the fixture by language name, and the expectations name Noto font files and
 * faces. The order carries the rules: a code point goes to the first font that has it, except that
 * a combining mark stays with its base letter's font when that font has the mark. The remaining
 * tests cover what no font can draw, putting a chosen font first, an unknown language and a chain
 * without fonts.
 */
#include "engine/text/FontChain.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "engine/text/FontLibrary.h"
#include "tests/engine/text/FontFixture.h"

namespace eng {
namespace {

using FontChainTest = test::FontFixture;

// `firstFace` is the index inside a font collection; a .ttf holding a single font has only face 0.
struct LanguageCase {
  const char* language;
  const char* firstFile;
  int firstFace;
};

// WithParamInterface adds just the parameter, as the fixture already brings the test base class.
class FontChainLanguageTest : public FontChainTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(FontChainLanguageTest, StartsWithTheLanguagesOwnFace) {
  const auto& c = GetParam();
  const FontChain chain = Chain(c.language);
  ASSERT_FALSE(chain.Empty());
  EXPECT_EQ(chain.Fonts().front()->Name(), c.firstFile);
  EXPECT_EQ(chain.Fonts().front()->Face(), c.firstFace);
  int cjkFaces = 0;
  // Adds up booleans, so this counts the chain's entries from the collection. Its regional faces
  // share one file name, and a second one in the chain would make the count 2.
  for (const auto& font : chain.Fonts()) cjkFaces += font->Name() == "NotoSansCJK-Regular.ttc";
  EXPECT_EQ(cjkFaces, 1);
  // The size is the same for each language: its own font moves to the front and nothing is added.
  // Han characters shared by the regions therefore take the shape of the one CJK face chosen.
  EXPECT_EQ(chain.Fonts().size(), 5u);
}

// The four CJK languages differ only in the face they take from the same collection: Japanese 0,
// Korean 1, Simplified Chinese 2, Traditional Chinese 3.
INSTANTIATE_TEST_SUITE_P(Languages, FontChainLanguageTest,
                         ::testing::Values(LanguageCase{"Arabic", "NotoSansArabic-Regular.ttf", 0},
                                           LanguageCase{"English", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"French", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"German", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"Indonesian", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"Italian", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"Japanese", "NotoSansCJK-Regular.ttc", 0},
                                           LanguageCase{"Korean", "NotoSansCJK-Regular.ttc", 1},
                                           LanguageCase{"Portuguese", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"Russian", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"Spanish", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"Thai", "NotoSansThai-Regular.ttf", 0},
                                           LanguageCase{"Vietnamese", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"ChineseSimplified", "NotoSansCJK-Regular.ttc", 2},
                                           LanguageCase{"ChineseTraditional", "NotoSansCJK-Regular.ttc", 3},
                                           LanguageCase{"Turkish", "NotoSans-Regular.ttf", 0},
                                           LanguageCase{"Hindi", "NotoSansDevanagari-Regular.ttf", 0}),
                         [](const auto& info) { return std::string(info.param.language); });

// Every interface language's own name, as the language list shows them all at once; the Arabic one
// is stored shaped and in display order.
constexpr std::string_view kNativeNames[] = {
    "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D",
    "English",
    "Fran\u00E7ais",
    "Deutsch",
    "Indonesia",
    "Italiano",
    "\u65E5\u672C\u8A9E",
    "\uD55C\uAD6D\uC5B4",
    "Portugu\u00EAs",
    "\u0420\u0443\u0441\u0441\u043A\u0438\u0439",
    "Espa\u00F1ol",
    "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22",
    "Ti\u1EBFng Vi\u1EC7t Nam",
    "\u7B80\u4F53\u4E2D\u6587",
    "\u7E41\u9AD4\u4E2D\u6587",
    "T\u00FCrk",
    "\u0939\u093F\u0902\u0926\u0940",
};

TEST_P(FontChainLanguageTest, DrawsEveryLanguagesNativeName) {
  const FontChain chain = Chain(GetParam().language);
  // Tries all 17 names under each of the 17 languages, since the list appears whole whatever
  // language is set. The Arabic name consists of presentation forms, so a font needs those code
  // points themselves and not just the basic letters.
  for (auto name : kNativeNames) EXPECT_EQ(chain.MissingCharacters(name), U"") << name;
}

struct PickCase {
  const char* name;
  const char* language;
  char32_t codePoint;
  const char* file;
};

class FontChainPickTest : public FontChainTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(FontChainPickTest, PicksTheFirstFontThatHasTheCodePoint) {
  const auto& c = GetParam();
  // The chain is a temporary that ends with this statement, so the font has to be kept alive by
  // the returned value or by something other than the chain.
  const auto font = Chain(c.language).FontFor(c.codePoint);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Name(), c.file);
}

// The chain's order shows in the Latin letter: in Arabic it falls through to Noto Sans, as the
// Arabic font has digits but no 'a', while in Japanese the CJK font in front has it and keeps it.
// U+10FFFD is a private-use code point that none of the fonts has; it goes to the first font
// instead of answering null.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontChainPickTest,
    ::testing::Values(PickCase{"LatinInEnglish", "English", U'a', "NotoSans-Regular.ttf"},
                      PickCase{"ArabicInEnglish", "English", U'\u0627', "NotoSansArabic-Regular.ttf"},
                      PickCase{"HanInEnglish", "English", U'\u65E5', "NotoSansCJK-Regular.ttc"},
                      PickCase{"ThaiInEnglish", "English", U'\u0E01', "NotoSansThai-Regular.ttf"},
                      PickCase{"DevanagariInEnglish", "English", U'\u0939', "NotoSansDevanagari-Regular.ttf"},
                      PickCase{"DigitInArabic", "Arabic", U'1', "NotoSansArabic-Regular.ttf"},
                      PickCase{"LatinInArabic", "Arabic", U'a', "NotoSans-Regular.ttf"},
                      PickCase{"LatinInJapanese", "Japanese", U'a', "NotoSansCJK-Regular.ttc"},
                      PickCase{"ArabicInJapanese", "Japanese", U'\u0627', "NotoSansArabic-Regular.ttf"},
                      PickCase{"MissingGoesToTheFirstFont", "Thai", U'\U0010FFFD',
                               "NotoSansThai-Regular.ttf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontChainTest, MarksStayWithTheirBaseWhenItsFontHasThem) {
  const FontChain chain = Chain("English");
  // Looks positions up by file name, so the expectations below do not depend on the order of the
  // fonts behind the first.
  const auto index = [&](std::string_view file) {
    for (size_t i = 0; i < chain.Fonts().size(); ++i)
      if (chain.Fonts()[i]->Name() == file) return static_cast<int>(i);
    return FontChain::kNotDrawn;
  };
  const int sans = index("NotoSans-Regular.ttf");
  const int arabic = index("NotoSansArabic-Regular.ttf");
  const int thai = index("NotoSansThai-Regular.ttf");
  // Noto Sans comes first and has the tilde and the joiner too, but the Thai and Arabic bases keep them.
  EXPECT_EQ(chain.FontIndices(U"e\u0301"), (std::vector<int>{sans, sans}));
  // Choosing per code point would give {thai, sans} and split the letter from its tilde, and one
  // font cannot place a mark on another font's glyph.
  EXPECT_EQ(chain.FontIndices(U"\u0E01\u0303"), (std::vector<int>{thai, thai}));
  EXPECT_EQ(chain.FontIndices(U"\u0627\u200D"), (std::vector<int>{arabic, arabic}));
  // Noto Sans has no fatha: it goes to the first font that has it.
  EXPECT_EQ(chain.FontIndices(U"a\u064E"), (std::vector<int>{sans, arabic}));
  // The answer has one entry per code point, including those that draw nothing: the two direction
  // marks get kNotDrawn and the letter between them keeps its place at index 1.
  EXPECT_EQ(chain.FontIndices(U"\u200Fa\u200E"),
            (std::vector<int>{FontChain::kNotDrawn, sans, FontChain::kNotDrawn}));
}

TEST_F(FontChainTest, MissingCharactersListsEachUncoveredCodePointOnce) {
  const FontChain chain = Chain("English");
  // U+10FFFD occurs twice and is listed once, in the order of first appearance. The direction mark
  // and the line break are left out, because nothing has to be drawn for them.
  EXPECT_EQ(chain.MissingCharacters("a\U0010FFFDb\U0010FFFD\U000F0001\u200F\n"), U"\U0010FFFD\U000F0001");
  // With no fonts at all, a visible character counts as missing.
  EXPECT_EQ(FontChain().MissingCharacters("a"), U"a");
}

TEST_F(FontChainTest, PrimaryFontComesFirstWithoutRepeats) {
  const FontChain english = Chain("English");
  const auto thai = library().Load("Noto Sans Thai");
  const FontChain chain = english.WithPrimary(thai);
  // The Thai font is already in the English chain, so it has to move and not be added. The sizes
  // match only if the freshly loaded font is recognised as the one in the chain.
  ASSERT_EQ(chain.Fonts().size(), english.Fonts().size());
  EXPECT_EQ(chain.Fonts().front(), thai);
  // The Thai font in front has no 'a', so the search goes on to the font that led the chain
  // before.
  EXPECT_EQ(chain.FontFor(U'a'), english.Fonts().front());
  // A null primary font means no preference and leaves the chain's order as it was.
  EXPECT_EQ(english.WithPrimary(nullptr).Fonts(), english.Fonts());
}

TEST_F(FontChainTest, UnknownLanguageGetsTheCommonFontsWithAWarning) {
  // Has to exist before the chain is built, since the warning comes while the language is looked
  // up.
  LogCapture log;
  const FontChain chain = Chain("Dutch");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"Dutch\""));
  ASSERT_FALSE(chain.Empty());
  // Equality compares the font pointers, so both chains must share the same loaded fonts in the
  // same order.
  EXPECT_EQ(chain.Fonts(), Chain("English").Fonts());
}

TEST_F(FontChainTest, EmptyChainPicksNothing) {
  const FontChain chain;
  // Unlike a chain with fonts, where an uncovered code point goes to the first one, there is
  // nothing to fall back on here. Callers have to expect null.
  EXPECT_EQ(chain.FontFor(U'a'), nullptr);
  EXPECT_EQ(chain.FontIndices(U"ab"), (std::vector<int>{FontChain::kNotDrawn, FontChain::kNotDrawn}));
}

}  // namespace
}  // namespace eng
