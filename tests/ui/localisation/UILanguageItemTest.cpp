/*
 * Feeds "code_name" strings to a language row and checks what the row shows: the label's text,
 * size and font, and the toggle. The fixture creates the row under a fresh canvas and clears the
 * prefab instances and the font manager around each test, as both are reached through static calls
 * and would carry over. The stored language has to be set before SetData, which compares the row
 * with it.
 */
#include "ui/localisation/UILanguageItem.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "tests/ui/LocalisationFixture.h"
#include "engine/text/Bidi.h"
#include "engine/ui/Canvas.h"
#include "ui/localisation/FontManager.h"
#include "ui/window/RegisterUiFrameworkComponents.h"

namespace uiloc_test {
namespace {

// Plain letters in logical order, as opposed to the joined and reversed ones the Arabic row case
// expects on the label.
const std::string kArabic = "\u0627\u0644\u0639\u0631\u0628\u064A\u0629";

class UILanguageItemTest : public LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    RegisterUiFrameworkComponents();
    UIItem::DestroyAllPrefabInstance();
    FontManager::ResetForTest();
    eng::GameObject* canvas = eng::CreateUIObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    item = UIItem::Create<UILanguageItem>(canvas);
    ASSERT_NE(item->SelfObject(), nullptr);
    ASSERT_NE(item->mLanguageName, nullptr);
    ASSERT_NE(item->mToggle, nullptr);
  }
  void TearDown() override {
    // The row is let go first, so the test no longer holds it when the prefab instances are
    // destroyed.
    item.reset();
    UIItem::DestroyAllPrefabInstance();
    FontManager::ResetForTest();
    LocalisationTest::TearDown();
  }
  std::shared_ptr<UILanguageItem> item;
};

struct RowCase {
  std::string data;
  int fontSize;
  std::string shown;
};

class UILanguageRowTest : public UILanguageItemTest, public ::testing::WithParamInterface<RowCase> {};

// The part after the underscore is shown and the whole entry decides the size: "fr_Français" gives
// "Français" at the default 48, while the listed Japanese entry gets 46 and the Arabic one 60.
TEST_P(UILanguageRowTest, ShowsTheNativeNameAtItsSize) {
  item->SetData(GetParam().data);
  EXPECT_EQ(item->mLanguageName->fontSize(), GetParam().fontSize);
  EXPECT_EQ(item->mLanguageName->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UILanguageRowTest,
    ::testing::Values(RowCase{"ja_\u65E5\u672C\u8A9E", 46, "\u65E5\u672C\u8A9E"},
                      RowCase{"zh-hant_\u7E41\u4F53\u4E2D\u6587", 46, "\u7E41\u4F53\u4E2D\u6587"},
                      // the live list's spelling is not this list's: the default size
                      RowCase{"zh-hant_\u7E41\u9AD4\u4E2D\u6587", 48, "\u7E41\u9AD4\u4E2D\u6587"},
                      RowCase{"fr_Fran\u00E7ais", 48, "Fran\u00E7ais"},
                      // joined and right to left: the native name as the live list stores it
                      RowCase{"ar_" + kArabic, 60, "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"}));

TEST_F(UILanguageItemTest, ThaiTakesTheThaiFontOfTheFontSet) {
  item->SetData(std::string("th_\u0E1B\u0E23\u0E30\u0E40\u0E17\u0E28\u0E44\u0E17\u0E22"));
  EXPECT_EQ(item->mLanguageName->font(), "NotoSansThai-Regular.ttf");
}

TEST_F(UILanguageItemTest, TheToggleIsOnForTheStoredLanguageAndReportsTheRow) {
  // The preference holds the code alone, "de", and matches the row "de_Deutsch" by the part before
  // its underscore.
  eng::Prefs::Current().SetString("Language", "de");
  item->SetData(std::string("de_Deutsch"));
  EXPECT_TRUE(item->mToggle->isOn());
  std::any clicked;
  // Set before the second SetData, so a toggle change made by merely filling the row would be
  // caught as a false click.
  item->onClickAction = [&](const std::any& data) { clicked = data; };
  item->SetData(std::string("fr_Fran\u00E7ais"));
  EXPECT_FALSE(item->mToggle->isOn());
  EXPECT_FALSE(clicked.has_value()) << "showing a row is no click";
  item->mToggle->SetIsOn(true);
  ASSERT_TRUE(clicked.has_value());
  // The callback receives the full entry, code included, as a std::string; any_cast throws for any
  // other type.
  EXPECT_EQ(std::any_cast<std::string>(clicked), "fr_Fran\u00E7ais");
}

}  // namespace
}  // namespace uiloc_test
