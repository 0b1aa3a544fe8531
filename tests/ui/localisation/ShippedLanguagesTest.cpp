// The shipped translation table read through the lookup, as the game reads it: every language
// finds its column with every key, and Arabic reaches labels joined and in visual order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/LocalisationFixture.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localisation/RegisterLocalisationComponents.h"

namespace uiloc_test {
namespace {

// The lookup's result for Arabic is expected to be this mark followed by the logical text, the
// whole then reversed, so the mark ends up as the last code point of the shown string.
const std::u32string kRlm = U"\u200F";

// Letters that take joined forms; the hamza joins with nothing and stays as it is.
bool IsPlainArabicLetter(char32_t c) {
  // The range starts one past U+0621, the hamza, which is therefore not reported as an unjoined
  // letter.
  return c >= 0x0622 && c <= 0x064A;
}
bool IsJoinedArabic(char32_t c) {
  // The first two ranges are the Arabic presentation forms, B and then A; the third holds the
  // combining vowel marks, which have no joined form of their own.
  return (c >= 0xFE70 && c <= 0xFEFC) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0x064B && c <= 0x065F) ||
         c == 0x0621;
}
// Letters and spaces only: visual order is then the exact reverse of logical order.
bool IsPureArabic(std::u32string_view text) {
  // Digits, Latin letters, punctuation and line breaks all make a text impure, because their order
  // under bidi is not a plain reversal. An empty text counts as pure, since all_of holds for no
  // characters.
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' ' || IsJoinedArabic(c); });
}

// Gives one part more than there are separators, so the result is never empty: "a b c" split at
// the space gives three parts, and an empty text gives one empty part.
std::vector<std::u32string> Split(const std::u32string& text, char32_t at) {
  std::vector<std::u32string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find(at, start)) != std::u32string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

class ShippedLanguagesTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    RegisterLocalisationComponents();
    UseShippedTable();
  }
};

TEST_F(ShippedLanguagesTest, EveryLanguageHasItsColumnWithEveryKey) {
  const auto english = LanguageManager::LoadDictionary("English");
  ASSERT_NE(english, nullptr);
  // A floor on the size, so that an empty or cut-off table cannot pass the loops below with
  // nothing to compare.
  EXPECT_GT(english->size(), 100u);
  for (std::string_view language : LanguageManager::languageNames) {
    LanguageManager::UseLanguage(language);
    EXPECT_EQ(LanguageManager::usedLanguage(), language);
    EXPECT_EQ(LanguageManager::rightToLeft(), language == "Arabic");
    const auto dictionary = LanguageManager::LoadDictionary(language);
    ASSERT_NE(dictionary, nullptr) << language;
    EXPECT_EQ(dictionary->size(), english->size()) << language;
    // Equal sizes alone would not show that the keys are the same ones, so each English key is
    // looked up in the language now in use.
    for (const auto& [key, text] : *english)
      EXPECT_NE(LanguageManager::GetValidatedString(key), "") << language << " / " << key;
  }
}

TEST_F(ShippedLanguagesTest, ArabicTextsComeOutJoinedAndReversedBehindTheMark) {
  LanguageManager::UseLanguage("Arabic");
  const auto arabic = LanguageManager::LoadDictionary("Arabic");
  ASSERT_NE(arabic, nullptr);
  int pure = 0;
  // The cells hold joined letters in logical order; the lookup adds the mark and the reversal.
  // Each text is checked for unjoined letters, but only pure ones can be compared with a simple
  // reversal.
  for (const auto& [key, cell] : *arabic) {
    const std::u32string shown = eng::Utf8ToUtf32(LanguageManager::GetValidatedString(key));
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), IsPlainArabicLetter)) << key << ": unjoined letters";
    const std::u32string logical = eng::Utf8ToUtf32(cell);
    if (!IsPureArabic(logical)) continue;
    ++pure;
    // With letters A, B, C stored in that order, expected starts as mark A B C and becomes C B A
    // mark.
    std::u32string expected = kRlm + logical;
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << key;
  }
  // Guards the skip above: if the purity check rejected nearly everything, the comparison would
  // hardly run and still pass.
  EXPECT_GT(pure, 20) << "most Arabic texts are words alone";
}

TEST_F(ShippedLanguagesTest, AWrappedArabicLabelReadsFromTheTopLineDown) {
  LanguageManager::UseLanguage("Arabic");
  // The longest text of words alone.
  const auto arabic = LanguageManager::LoadDictionary("Arabic");
  ASSERT_NE(arabic, nullptr);
  std::string key;
  std::u32string logical;
  for (const auto& [k, cell] : *arabic) {
    const std::u32string text = eng::Utf8ToUtf32(cell);
    // The empty starting text splits into one part, so a candidate needs at least two words. On a
    // tie the earlier one stays.
    if (IsPureArabic(text) && Split(text, U' ').size() > Split(logical, U' ').size()) {
      key = k;
      logical = text;
    }
  }
  ASSERT_GE(Split(logical, U' ').size(), 4u) << "no long Arabic sentence to wrap";

  eng::GameObject* canvas = eng::CreateUIObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<eng::CanvasScaler>();
  eng::GameObject* object = eng::CreateUIObject("Label", canvas);
  auto* text = object->AddComponent<eng::Text>();
  text->SetFontSize(40);
  // Measured as one unwrapped line at the label's own font size of 40; the two sizes must stay
  // equal for the box width below to mean anything.
  const float full =
      eng::TextFonts::ChainFor(text->font()).PreferredWidth(LanguageManager::GetValidatedString(key), 40);
  // At 0.45 of the full width the text needs 1 / 0.45 = 2.2 lines, so at least three. The height
  // of 2000 leaves room for them.
  eng::RectOf(object)->SetSizeDelta({full * 0.45f, 2000});
  auto* label = object->AddComponent<LocalizationText>();
  label->key = key;
  label->wrapMode = WrapMode::WrapAllowed;
  label->resize = false;
  Step();

  // Each line, reversed back to logical order, continues the sentence of the line above.
  const std::vector<std::u32string> lines = Split(eng::Utf8ToUtf32(text->text()), U'\n');
  ASSERT_GE(lines.size(), 3u);
  std::u32string read;
  for (std::u32string line : lines) {
    // The mark stands last in a shown line, so reversing the top line brings it to the front,
    // where the expected text has it.
    std::reverse(line.begin(), line.end());
    // The space at which a line was broken is not part of either line, so it is put back between
    // them.
    read += (read.empty() ? U"" : U" ") + line;
  }
  EXPECT_EQ(read, kRlm + logical);
  // The extra unit allows for rounding in the width measurement.
  for (const std::u32string& line : lines)
    EXPECT_LE(eng::TextFonts::ChainFor(text->font()).PreferredWidth(eng::Utf32ToUtf8(line), 40),
              full * 0.45f + 1);
}

}  // namespace
}  // namespace uiloc_test
