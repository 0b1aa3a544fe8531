/*
 * Checks the lookup of a font name by language and style, both in the shipped font set and in
 * small sets parsed from JSON. The static GetFont goes through one loaded set shared by the
 * process, which the fixture resets before and after each test, while GetLocalFont asks a set
 * object directly. Names are compared as strings, except in one test that loads them through the
 * font library.
 */
#include "ui/localisation/FontManager.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "engine/text/FontLibrary.h"
#include "tests/harness/GameHarness.h"

namespace {

class FontManagerTest : public quor::test::GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    FontManager::ResetForTest();
  }
  void TearDown() override {
    FontManager::ResetForTest();
    GameHarness::TearDown();
  }
};

struct FontCase {
  eng::SystemLanguage language;
  int style;
  const char* font;
};

class ShippedFontSetTest : public FontManagerTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(ShippedFontSetTest, GivesTheLanguagesFontOfTheStyleOrTheDefault) {
  const FontCase& c = GetParam();
  EXPECT_EQ(FontManager::GetFont(c.language, c.style), c.font);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedFontSetTest,
    ::testing::Values(FontCase{eng::SystemLanguage::Thai, 0, "NotoSansThai-Regular.ttf"},
                      FontCase{eng::SystemLanguage::Thai, 1, "NotoSansThai-Bold.ttf"},
                      // styles outside 0..3 take style 3
                      FontCase{eng::SystemLanguage::French, 7, "NotoSans-BoldItalic.ttf"},
                      FontCase{eng::SystemLanguage::French, -1, "NotoSans-BoldItalic.ttf"},
                      FontCase{eng::SystemLanguage::Japanese, 2, "Noto Sans CJK JP"},
                      FontCase{eng::SystemLanguage::Hindi, 0, "NotoSansDevanagari-Regular.ttf"},
                      FontCase{eng::SystemLanguage::Swedish, 0, "Arial.ttf"}));

TEST_F(FontManagerTest, EveryFontOfTheShippedSetIsInstalled) {
  // The fixture has just reset the manager, so the set has to be loaded before Loaded() can hand
  // it out.
  FontManager::Initialize();
  const FontManager* set = FontManager::Loaded();
  ASSERT_NE(set, nullptr);
  EXPECT_GE(set->FontGroups.size(), 17u);
  eng::FontLibrary library;
  EXPECT_NE(library.Load(set->defaultFont), nullptr) << set->defaultFont;
  for (const FontGroup& group : set->FontGroups)
    for (const std::string& font : group.Fonts) EXPECT_NE(library.Load(font), nullptr) << font;
}

// The search stops at the first group for Korean. Its one font covers style 0, so style 1 gives
// Base.ttf even though the second group has SecondBold.ttf at that index.
TEST_F(FontManagerTest, TheFirstGroupOfALanguageWinsAndAMissingStyleFallsBack) {
  auto set = FontManager::FromJson(R"({"defaultFont": "Base.ttf", "FontGroups": [
      {"Language": "Korean", "Fonts": ["First.ttf"]},
      {"Language": "Korean", "Fonts": ["Second.ttf", "SecondBold.ttf"]}]})");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetLocalFont(eng::SystemLanguage::Korean, 0), "First.ttf");
  EXPECT_EQ(set->GetLocalFont(eng::SystemLanguage::Korean, 1), "Base.ttf") << "no bold in the first group";
  EXPECT_EQ(set->GetLocalFont(eng::SystemLanguage::Greek, 0), "Base.ttf");
}

// A wrong overall shape and a text that does not parse both give null, with one error line each.
// An unknown language costs just its own group: the set is still returned, here with no groups
// left.
TEST_F(FontManagerTest, AnAssetOfAnotherShapeIsRefused) {
  eng::LogCapture log;
  EXPECT_EQ(FontManager::FromJson("[1, 2]"), nullptr);
  EXPECT_EQ(FontManager::FromJson("{not json"), nullptr);
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "[FontManager]"), 2);
  auto set = FontManager::FromJson(R"({"FontGroups": [{"Language": "Elvish", "Fonts": ["X.ttf"]}]})");
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->FontGroups.empty());
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "unknown language: Elvish"));
}

}  // namespace
