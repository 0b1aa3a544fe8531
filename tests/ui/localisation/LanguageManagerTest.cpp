/*
 * Checks how LanguageManager chooses a language, looks up and edits its texts, puts them in
 * display order and finds a font that can draw them. The manager is static and settles its
 * language on first use, from the saved choice or else the device, once the configuration flag is
 * set and the table can be read. Prefs, locale and flag therefore have to be set before the first
 * call that needs them. A lookup tries the language's dictionary, then English, then gives the
 * key; ValidateText adds a direction mark and reorders, and for a label also picks the font.
 */
#include "ui/localisation/LanguageManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/ui/LocalisationFixture.h"
#include "engine/kernel/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace uiloc_test {
namespace {

using ::testing::ElementsAre;

// Invisible direction marks. ValidateText puts the left-to-right one before a text in English and
// the right-to-left one before a text in Arabic, so expected values have to contain them.
const std::string kLrm = "\u200E";
const std::string kRlm = "\u200F";
// "Music" and "Start" in Arabic, stored joined, in logical order, as the table keeps them.
const std::string kArabicMusic = eng::ArabicShaping(std::string_view("\u0645\u0648\u0633\u064A\u0642\u0649"));
const std::string kArabicStart = eng::ArabicShaping(std::string_view("\u0627\u0628\u062F\u0623"));

const std::vector<std::string> kColumns = {"English",           "French",   "Arabic", "Portuguese",
                                           "ChineseSimplified", "Japanese", "German"};

class LanguageManagerTest : public LocalisationTest {
 protected:
  // The gaps matter: K2 and coins have no French text and fall back to English, while K3 is in no
  // column and falls back to the key. French holds just K1, which the dictionary test counts on.
  void SetUp() override {
    LocalisationTest::SetUp();
    SetTable(kColumns, {
                           {"K1", {{"English", "Hello world"}, {"French", "hello wORLD"}}},
                           {"K2", {{"English", "Bye"}}},
                           {"coins", {{"English", "Get X coins"}}},
                           {"music",
                            {{"English", "Music"},
                             {"Arabic", kArabicMusic},
                             {"Portuguese", "M\u00FAsica"},
                             {"ChineseSimplified", "\u97F3\u4E50"},
                             {"Japanese", "\u97F3\u697D"},
                             {"German", "Musik"}}},
                           {"start", {{"English", "Start"}, {"Arabic", kArabicStart}}},
                       });
  }
};

struct LookupCase {
  const char* key;
  TextFormatting formatting;
  const char* expected;
};

class LanguageLookupTest : public LanguageManagerTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LanguageLookupTest, FallsBackToEnglishThenToTheKeyAndAppliesTheCase) {
  LanguageManager::UseLanguage("French");
  const LookupCase& c = GetParam();
  EXPECT_EQ(LanguageManager::GetString(c.key, c.formatting), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageLookupTest,
    ::testing::Values(LookupCase{"K1", TextFormatting::None, "hello wORLD"},
                      LookupCase{"K1", TextFormatting::ForceUpperCase, "HELLO WORLD"},
                      LookupCase{"K1", TextFormatting::ForceLowerCase, "hello world"},
                      LookupCase{"K1", TextFormatting::ForceTileCase, "Hello World"},
                      // no French cell: the English text
                      LookupCase{"K2", TextFormatting::None, "Bye"},
                      LookupCase{"K2", TextFormatting::ForceUpperCase, "BYE"},
                      // in no dictionary: the key itself, not cased, except the title case
                      LookupCase{"K3", TextFormatting::None, "K3"},
                      LookupCase{"k3", TextFormatting::ForceUpperCase, "k3"},
                      LookupCase{"K3", TextFormatting::ForceLowerCase, "K3"},
                      LookupCase{"K3", TextFormatting::ForceTileCase, ""}));

TEST_F(LanguageManagerTest, ABoolAsksForUpperCaseAndAStringIsAppended) {
  LanguageManager::UseLanguage("English");
  EXPECT_EQ(LanguageManager::GetString("K2", true), "BYE");
  EXPECT_EQ(LanguageManager::GetString("K2", false), "Bye");
  // A string literal converts to bool by a built-in conversion, which C++ prefers to building a
  // std::string. The text overload must therefore accept the literal as it is, or "now" would
  // count as true and the result would be "BYE".
  EXPECT_EQ(LanguageManager::GetString("K2", "now"), "Bye now");
  EXPECT_EQ(LanguageManager::GetString("K2", std::vector<std::string>{"a", "b"}), "Bye a b");
  EXPECT_EQ(LanguageManager::InsertString("Bye", "x"), "Bye x");
}

struct ReplaceCase {
  const char* name;
  std::vector<std::string> oldVals;
  std::vector<std::string> newVals;
  const char* expected;
};

class LanguageReplaceTest : public LanguageManagerTest, public ::testing::WithParamInterface<ReplaceCase> {};

// In the first case "Get X coins" becomes "Get 5 coins" through the pair X and 5; "now" has no old
// value beside it, so it is added at the end after a space.
TEST_P(LanguageReplaceTest, ReplacesPairsThenAppendsTheRest) {
  LanguageManager::UseLanguage("English");
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(LanguageManager::GetString("coins", c.oldVals, c.newVals), c.expected);
}

// An old value without a new one is left in the text, as "coins" is when "7" is the one new value.
// A skipped pair is dropped whole: the "a" beside the empty old value is not appended either. The
// last argument names each case after its name field, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageReplaceTest,
    ::testing::Values(ReplaceCase{"ReplaceThenAppend", {"X"}, {"5", "now"}, "Get 5 coins now"},
                      ReplaceCase{"EveryOccurrence", {"o"}, {"0"}, "Get X c0ins"},
                      // the new value holds the old one: replaced once, never again
                      ReplaceCase{"NewHoldsOld", {"X"}, {"XX"}, "Get XX coins"},
                      // an empty old value would match everywhere: it is skipped, not looped on
                      ReplaceCase{"EmptyOldIsSkipped", {"", "X"}, {"a", "5"}, "Get 5 coins"},
                      ReplaceCase{"MoreOldThanNew", {"X", "coins"}, {"7"}, "Get 7 coins"},
                      ReplaceCase{"NoOld", {}, {"1", "2"}, "Get X coins 1 2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UseCase {
  const char* input;
  const char* used;
  bool rightToLeft;
  bool asian;
};

class UseLanguageTest : public LanguageManagerTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(UseLanguageTest, PicksTheColumnOrEnglishAndSavesIt) {
  const UseCase& c = GetParam();
  std::vector<std::string> events;
  LanguageManager::LanguageWillChange.AddListener(
      [&](const std::string& l) { events.push_back("will " + l); });
  LanguageManager::LanguageChanged.AddListener(
      [&](const std::string& l) { events.push_back("changed " + l); });
  LanguageManager::UseLanguage(c.input);
  EXPECT_EQ(LanguageManager::usedLanguage(), c.used);
  EXPECT_EQ(Saved(), c.used);
  EXPECT_EQ(LanguageManager::rightToLeft(), c.rightToLeft);
  EXPECT_EQ(LanguageManager::isAsianLanguageSelected(), c.asian);
  EXPECT_EQ(eng::TextFonts::language(), c.used) << "labels draw with the fonts of the language";
  // Init applied the device's English first; the request follows it.
  ASSERT_EQ(events.size(), 4u);
  // Skips the two events of that first choice. LanguageWillChange must come before
  // LanguageChanged, and both carry the name of the column used, not the requested text.
  EXPECT_THAT(std::vector<std::string>(events.begin() + 2, events.end()),
              ElementsAre(std::string("will ") + c.used, std::string("changed ") + c.used));
}

// Hebrew has no column here, so it ends as English with rightToLeft false: the direction follows
// the language used, not the one asked for. Codes such as "pt-br" are turned into the column name
// before it is saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, UseLanguageTest,
    ::testing::Values(UseCase{"pt-br", "Portuguese", false, false},
                      UseCase{"Chinese", "ChineseSimplified", false, true},
                      UseCase{"zh-Hans", "ChineseSimplified", false, true},
                      UseCase{"Japanese", "Japanese", false, true}, UseCase{"Dutch", "English", false, false},
                      UseCase{"Hebrew", "English", false, false}, UseCase{"Arabic", "Arabic", true, false},
                      // a country code, kept as the game always had it
                      UseCase{"sa", "Arabic", true, false}, UseCase{"AR", "English", false, false}));

TEST_F(LanguageManagerTest, TheSavedChoiceWinsOverTheDevice) {
  // Written straight into the prefs before the manager is first used, as the first usedLanguage()
  // call settles the choice. German has a column too, so Portuguese wins by being saved and not
  // for want of a match.
  eng::Prefs::Current().SetString("UsedLanguage_DataName", "Portuguese");
  eng::SystemLocale::SetForTest({eng::SystemLanguage::German, std::string("DE")});
  eng::LogCapture log;
  EXPECT_EQ(LanguageManager::usedLanguage(), "Portuguese");
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "Use prefs language: Portuguese"));
  EXPECT_FALSE(log.Contains(eng::LogChannel::Normal, "Use system language"));
  EXPECT_EQ(LanguageManager::GetString("music"), "M\u00FAsica");
}

// Nothing is saved yet, so the device decides, and asking for the language is enough to save the
// answer.
TEST_F(LanguageManagerTest, TheFirstLaunchTakesTheDeviceLanguageAndSavesIt) {
  eng::SystemLocale::SetForTest({eng::SystemLanguage::German, std::string("DE")});
  eng::LogCapture log;
  EXPECT_EQ(LanguageManager::usedLanguage(), "German");
  EXPECT_TRUE(log.Contains(eng::LogChannel::Normal, "Use system language: German"));
  EXPECT_EQ(Saved(), "German");
}

TEST_F(LanguageManagerTest, TheChoiceSurvivesARelaunch) {
  const auto file = persistentPath() / "prefs.sqlite3";
  eng::Prefs::Use(eng::SqliteStore::Open(file));
  LanguageManager::UseLanguage("Japanese");
  // A new process on the same settings file, on a device set to German.
  LanguageManager::ResetForTest();
  // The first store is let go before the file is opened again, so the choice has to come from the
  // file. The manager was reset above, which makes it choose anew on its next use.
  eng::Prefs::Use(nullptr);
  eng::Prefs::Use(eng::SqliteStore::Open(file));
  eng::SystemLocale::SetForTest({eng::SystemLanguage::German, std::string("DE")});
  EXPECT_EQ(LanguageManager::usedLanguage(), "Japanese");
  EXPECT_EQ(LanguageManager::GetString("music"), "\u97F3\u697D");
}

TEST_F(LanguageManagerTest, AChineseDeviceUsesSimplifiedChineseAndWrapsByCharacter) {
  eng::SystemLocale::SetForTest({eng::SystemLanguage::Chinese, std::string("CN")});
  EXPECT_EQ(LanguageManager::usedLanguage(), "ChineseSimplified");
  EXPECT_EQ(Saved(), "ChineseSimplified");
  EXPECT_TRUE(LanguageManager::isAsianLanguageSelected());
  EXPECT_EQ(LanguageManager::usedLanguageSL(), eng::SystemLanguage::ChineseSimplified);
}

TEST_F(LanguageManagerTest, ALanguageSetBeforeTheTableLoadsNeverOverwritesTheSavedChoice) {
  const std::string table = texts.at(std::string(LanguageManager::kLanguagePath));
  // Without the table no language can be applied. The request for French must then change nothing:
  // saving it, or English in its place, would overwrite the Portuguese choice.
  texts.clear();
  eng::Prefs::Current().SetString("UsedLanguage_DataName", "Portuguese");
  int changes = 0;
  LanguageManager::LanguageChanged.AddListener([&](const std::string&) { ++changes; });

  LanguageManager::UseLanguage("French");
  EXPECT_EQ(LanguageManager::GetString("music"), "music") << "no table: the key";
  EXPECT_EQ(Saved(), "Portuguese");
  EXPECT_EQ(changes, 0);

  // The table arrives: the saved choice is applied, with English behind it.
  texts[std::string(LanguageManager::kLanguagePath)] = table;
  EXPECT_EQ(LanguageManager::GetString("music"), "M\u00FAsica");
  EXPECT_EQ(LanguageManager::GetString("K2"), "Bye");
  EXPECT_EQ(LanguageManager::usedLanguage(), "Portuguese");
  // One event, for the saved language that has now been applied; the earlier request for French is
  // not remembered and replayed.
  EXPECT_EQ(changes, 1);
}

TEST_F(LanguageManagerTest, NothingIsReadBeforeTheConfigurationTextsHaveLoaded) {
  // Before then the table source is the shipped copy, which a downloaded one may replace.
  ConfigState::isConfigFinish = false;
  eng::Prefs::Current().SetString("UsedLanguage_DataName", "German");
  EXPECT_EQ(LanguageManager::LoadDictionary("English"), nullptr);
  LanguageManager::UseLanguage("French");
  EXPECT_EQ(LanguageManager::usedLanguage(), "English");
  EXPECT_EQ(Saved(), "German");
  texts[std::string(LanguageManager::kLanguagePath)] =
      TranslationTable({"English", "German"}, {{"music", {{"English", "Music"}, {"German", "Neue Musik"}}}});
  ConfigState::isConfigFinish = true;
  // The lookup itself makes the manager try again once the flag is set, so no separate call to
  // load is needed. It must see the table put in above, not the one from SetUp.
  EXPECT_EQ(LanguageManager::GetString("music"), "Neue Musik") << "the table of then, with the saved choice";
}

TEST_F(LanguageManagerTest, DictionariesComeFromTheirColumn) {
  // A dictionary holds its own column and no more. The English fallback belongs to GetString,
  // which is why K2 is missing here yet resolves in the lookup tests.
  const auto french = LanguageManager::LoadDictionary("French");
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->size(), 1u) << "rows without a French text are left out";
  EXPECT_EQ(french->at("K1"), "hello wORLD");
  EXPECT_EQ(LanguageManager::LoadDictionary("Korean"), nullptr) << "a column without any text";
  EXPECT_EQ(LanguageManager::LoadDictionary("Klingon"), nullptr) << "an unknown column";
}

TEST_F(LanguageManagerTest, ValidatedTextsWaitForTheConfigurationAndComeInVisualOrder) {
  ConfigState::isConfigFinish = false;
  // The result is empty while the configuration is pending, so a label shows neither a raw key nor
  // a text that may still be replaced.
  EXPECT_EQ(LanguageManager::GetValidatedString("K2"), "");
  ConfigState::isConfigFinish = true;
  LanguageManager::UseLanguage("English");
  EXPECT_EQ(LanguageManager::GetValidatedString("K2"), kLrm + "Bye");

  LanguageManager::UseLanguage("Arabic");
  const std::string shown = LanguageManager::GetValidatedString("music");
  EXPECT_EQ(shown, eng::LogicalToVisual(kRlm + kArabicMusic, eng::BaseDirection::RightToLeft));
  // A single right-to-left word: the letters come out reversed, the mark at the far right.
  std::u32string reversed = eng::Utf8ToUtf32(kArabicMusic);
  // Reversed as code points: an Arabic letter takes several bytes in UTF-8, and reversing bytes
  // would tear it apart. The mark leads in logical order, so in visual order it ends up last.
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(shown, eng::Utf32ToUtf8(reversed) + kRlm);
  // English words inside Arabic keep their own order.
  EXPECT_EQ(LanguageManager::ValidateText("ok " + kArabicStart),
            eng::LogicalToVisual(kRlm + "ok " + kArabicStart, eng::BaseDirection::RightToLeft));
  EXPECT_NE(LanguageManager::ValidateText("ok " + kArabicStart).find("ok"), std::string::npos);
}

TEST_F(LanguageManagerTest, ThePlainWordShapedAndValidatedIsTheNativeNameOfTheList) {
  LanguageManager::UseLanguage("Arabic");
  // The list keeps the Arabic name already joined and in visual order, without a mark. The same
  // word in logical order therefore matches it once validated, apart from the mark at the end.
  const std::string joined =
      eng::ArabicShaping(std::string_view("\u0627\u0644\u0639\u0631\u0628\u064A\u0629"));
  EXPECT_EQ(LanguageManager::ValidateText(joined),
            std::string(LanguageManager::languageNativeNames[0]) + kRlm);
}

TEST_F(LanguageManagerTest, ValidatedLinesAreReorderedOneByOne) {
  LanguageManager::UseLanguage("Arabic");
  const std::string two = LanguageManager::ValidateText(kArabicStart + "\n" + kArabicMusic);
  const auto lines =
      eng::LogicalToVisualLines(kRlm + kArabicStart + "\n" + kArabicMusic, eng::BaseDirection::RightToLeft);
  EXPECT_EQ(two, lines);
  // The mark goes before the whole text once, so the second line is compared without one.
  // Reordering both words as a single right-to-left line would put the second one first in the
  // string.
  EXPECT_EQ(two.substr(two.find('\n') + 1),
            eng::LogicalToVisual(kArabicMusic, eng::BaseDirection::RightToLeft))
      << "the second line stays the second";
}

TEST_F(LanguageManagerTest, LanguageListLookups) {
  EXPECT_EQ(LanguageManager::GetLangIndex("Arabic"), 0);
  EXPECT_EQ(LanguageManager::GetLangIndex("Hindi"), 16);
  EXPECT_EQ(LanguageManager::GetLangIndex("Dutch"), -1);
  EXPECT_EQ(LanguageManager::GetNativeLangIndex("Deutsch"), 3);
  // "German" is a table name and "Deutsch" the native one; each index function searches just its
  // own kind of name.
  EXPECT_EQ(LanguageManager::GetNativeLangIndex("German"), -1);
  EXPECT_EQ(LanguageManager::GetNatvieLangName("Thai"), "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22");
  EXPECT_EQ(LanguageManager::GetNatvieLangName("Dutch"), "");
  EXPECT_EQ(LanguageManager::IsoCodeToLanguageName().size(), 43u);
  const std::vector<std::string> supported = LanguageManager::SupportLanguages();
  EXPECT_EQ(supported.size(), 17u);
  EXPECT_EQ(std::count(supported.begin(), supported.end(), "Key"), 0);
}

// ---- font check ----

constexpr std::string_view kArabicFont = "NotoSansArabic-Regular.ttf";

// The answer is kept per font and language, and the texts take no part in the key. The order of
// the calls thus decides the results: Arabic is first asked with the undrawable text and stays
// false, Persian with drawable ones and stays true.
TEST_F(LanguageManagerTest, AFontMissingOneCharacterOfOneTextFailsAndTheAnswerIsKept) {
  const std::vector<std::string> drawable = {kArabicMusic, kArabicStart};
  const std::vector<std::string> oneMissing = {kArabicMusic, kArabicStart + " \u4E2D"};
  EXPECT_FALSE(LanguageManager::ValidateFont(kArabicFont, "Arabic", oneMissing));
  EXPECT_FALSE(LanguageManager::ValidateFont(kArabicFont, "Arabic", drawable)) << "answered from memory";
  EXPECT_TRUE(LanguageManager::ValidateFont(kArabicFont, "Persian", drawable)) << "another language";
  EXPECT_TRUE(LanguageManager::ValidateFont(kArabicFont, "Persian", oneMissing)) << "answered from memory";
  EXPECT_TRUE(LanguageManager::ValidateFont(kArabicFont, "Urdu", std::vector<std::string>{}));
}

TEST_F(LanguageManagerTest, QuotesAndInvisibleSpacesDoNotCountAsMissing) {
  // The Arabic face has neither the right single quotation mark nor Latin letters.
  const std::vector<std::string> marks = {kArabicMusic + "\u2019" + "\u200B" + "\u00A0" + kArabicStart};
  EXPECT_TRUE(LanguageManager::ValidateFont(kArabicFont, "Arabic", marks));
  // Asks under another language name, since the true answer for Arabic is already kept and would
  // be returned.
  EXPECT_FALSE(LanguageManager::ValidateFont(kArabicFont, "Latin", std::vector<std::string>{"A"}));
}

class LabelFontTest : public LanguageManagerTest {
 protected:
  eng::Text* Label(const std::string& font, const std::string& text) {
    eng::GameObject* object = eng::CreateUIObject("Label");
    auto* label = object->AddComponent<eng::Text>();
    label->SetFont(font);
    label->SetFontSize(40);
    label->SetLineSpacing(1.5f);
    label->SetText(text);
    return label;
  }
};

TEST_F(LabelFontTest, ALabelWhoseFontLacksALetterOfTheLanguageMovesToTheBuiltInFontAndBack) {
  // Every Arabic text of the table is drawable by the Arabic face but one word of a label's own
  // text is not: only that label moves.
  LanguageManager::UseLanguage("Arabic");
  eng::Text* fits = Label(std::string(kArabicFont), kArabicMusic);
  // The letters of " OK" are in no Arabic text of the table, so the check of the language's texts
  // passes and the label's own text has to be checked as well.
  eng::Text* latin = Label(std::string(kArabicFont), kArabicMusic + " OK");
  LanguageManager::ValidateText(*fits);
  LanguageManager::ValidateText(*latin);
  EXPECT_EQ(fits->font(), kArabicFont);
  EXPECT_EQ(latin->font(), "Arial.ttf");
  EXPECT_EQ(latin->fontSize(), 40) << "int(40 x 1 / 1)";
  EXPECT_EQ(latin->lineSpacing(), 1.0f);
  EXPECT_EQ(fits->text(), eng::LogicalToVisual(kRlm + kArabicMusic, eng::BaseDirection::RightToLeft));

  // In English the Arabic face lacks Latin letters for every text: the built-in font, and back to
  // the Arabic face with its own spacing once Arabic returns.
  LanguageManager::UseLanguage("English");
  // Validation replaced the label's text with its marked visual form, so a plain text is set
  // before the next validation.
  fits->SetText("Music");
  LanguageManager::ValidateText(*fits);
  EXPECT_EQ(fits->font(), "Arial.ttf");
  EXPECT_EQ(fits->text(), kLrm + "Music");
  LanguageManager::UseLanguage("Arabic");
  fits->SetText(kArabicStart);
  LanguageManager::ValidateText(*fits);
  EXPECT_EQ(fits->font(), kArabicFont);
  // The spacing was 1.0 on the built-in font, so 1.5 can come back only if the label's first
  // spacing was remembered.
  EXPECT_EQ(fits->lineSpacing(), 1.5f);
}

TEST_F(LabelFontTest, OneUndrawableTextOfTheLanguageMovesEveryLabelOfThatFont) {
  SetTable({"English", "Arabic"}, {{"a", {{"English", "A"}, {"Arabic", kArabicMusic}}},
                                   {"b", {{"English", "B"}, {"Arabic", kArabicStart + " \u4E2D"}}}});
  LanguageManager::UseLanguage("Arabic");
  eng::Text* label = Label(std::string(kArabicFont), kArabicMusic);
  LanguageManager::ValidateText(*label);
  EXPECT_EQ(label->font(), "Arial.ttf") << "its own text is drawable, another text of Arabic is not";
}

TEST_F(LabelFontTest, FontScalesAdjustTheSizeBothWays) {
  LanguageManager::SetFontSpecificScale("Arial.ttf", 2.0f);
  EXPECT_EQ(LanguageManager::GetFontSpecificScale("Arial.ttf"), 2.0f);
  EXPECT_EQ(LanguageManager::GetFontSpecificScale("Unknown.ttf"), 1.0f);
  LanguageManager::SetFontSpecificScale("Arial.ttf", 0);  // refused with an error line
  EXPECT_EQ(LanguageManager::GetFontSpecificScale("Arial.ttf"), 2.0f);

  LanguageManager::SetFontSpecificScale(kArabicFont, 0.5f);
  LanguageManager::UseLanguage("English");
  eng::Text* label = Label(std::string(kArabicFont), "Music");
  LanguageManager::ValidateText(*label);
  EXPECT_EQ(label->font(), "Arial.ttf");
  // Moving to the built-in font divides by the scale of the font left behind: 40 / 0.5 = 80. The
  // 2.0 set for Arial.ttf has no part in it, or the size would be 160.
  EXPECT_EQ(label->fontSize(), 80) << "int(40 x 1 / 0.5)";
  LanguageManager::UseLanguage("Arabic");
  label->SetText(kArabicStart);
  LanguageManager::ValidateText(*label);
  EXPECT_EQ(label->font(), kArabicFont);
  // The way back multiplies by the same scale: 0.5 x 80 = 40, so this round trip ends at the
  // starting size.
  EXPECT_EQ(label->fontSize(), 40) << "int(0.5 x 80 / 1)";
}

TEST_F(LabelFontTest, ATextMeshSwitchesFontsWithItsCharacterSize) {
  LanguageManager::SetFontSpecificScale(kArabicFont, 0.5f);
  LanguageManager::UseLanguage("English");
  eng::GameObject* object = eng::GameObject::Create("Mesh");
  auto* mesh = object->AddComponent<eng::TextMesh>();
  mesh->SetFont(std::string(kArabicFont));
  mesh->SetCharacterSize(0.3f);
  mesh->SetLineSpacing(1.2f);
  mesh->SetText("Music");
  LanguageManager::ValidateText(*mesh);
  EXPECT_EQ(mesh->font(), "Arial.ttf");
  // The same rule as for a label's font size, but without the cut to a whole number: 0.3 / 0.5 =
  // 0.6, and 0.6 x 0.5 = 0.3 on the way back.
  EXPECT_FLOAT_EQ(mesh->characterSize(), 0.6f);
  EXPECT_EQ(mesh->lineSpacing(), 1.0f);
  EXPECT_EQ(mesh->text(), kLrm + "Music");
  LanguageManager::UseLanguage("Arabic");
  mesh->SetText(kArabicStart);
  LanguageManager::ValidateText(*mesh);
  EXPECT_EQ(mesh->font(), kArabicFont);
  EXPECT_FLOAT_EQ(mesh->characterSize(), 0.3f);
  EXPECT_FLOAT_EQ(mesh->lineSpacing(), 1.2f);
}

}  // namespace
}  // namespace uiloc_test
