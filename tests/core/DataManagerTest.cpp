/*
 * Checks how DataManager picks the language and country, tells a pad from a phone and keeps its
 * first-event flags. Its inputs are process-wide: the Prefs store, the SystemLocale override, the
 * screen size and density, and the supportedLanguages hook. Each test therefore sets them before
 * it asks, and the fixture puts fresh ones back so that no choice leaks into the next test.
 */
#include "core/DataManager.h"

#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/SystemLocale.h"
#include "engine/kernel/Screen.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"

namespace {

using eng::SystemLanguage;

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Prefs::Use(std::make_unique<eng::MemoryStore>()); }
  void TearDown() override {
    // The hook set by the language test captures local variables by reference, so it must not
    // outlive that test.
    DataManager::supportedLanguages = nullptr;
    eng::SystemLocale::ResetForTest();
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  }
};

TEST_F(DataManagerTest, LanguageIsTheStoredChoiceElseASupportedSystemLanguageElseEnglish) {
  const std::vector<std::string> supported{"English", "ChineseSimplified", "Portuguese", "French"};
  struct Case {
    SystemLanguage system;
    bool listLoaded;
    const char* stored;
    const char* expected;
  };
  // A stored choice wins even when it is not in the list (Arabic) or the list is not loaded.
  // Without one, the system language counts only if the list is there and contains it: Portuguese
  // gives Portuguese with the list and English without.
  const Case cases[] = {
      {SystemLanguage::ChineseSimplified, true, "", "ChineseSimplified"},
      {SystemLanguage::ChineseTraditional, true, "", "ChineseSimplified"},  // any Chinese
      {SystemLanguage::Chinese, true, "", "ChineseSimplified"},
      {SystemLanguage::Portuguese, true, "", "Portuguese"},
      {SystemLanguage::Unknown, true, "", "English"},  // Swahili is not a member
      {SystemLanguage::German, true, "", "English"},   // not supported
      {SystemLanguage::Portuguese, false, "", "English"},
      {SystemLanguage::German, true, "French", "French"},
      {SystemLanguage::German, false, "Arabic", "Arabic"},
  };
  for (const Case& c : cases) {
    // A new store per case drops the language that the case before may have stored.
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    eng::SystemLocale::SetForTest({c.system, "XX"});
    // Returning null stands for a language table that has not been loaded yet.
    DataManager::supportedLanguages = [&]() -> const std::vector<std::string>* {
      return c.listLoaded ? &supported : nullptr;
    };
    if (*c.stored) eng::Prefs::Current().SetString("Language", c.stored);
    EXPECT_EQ(DataManager::Language(), c.expected) << eng::ToString(c.system) << " stored " << c.stored;
  }

  // Here the hook itself is empty, which is a different case from a hook that returns null.
  DataManager::supportedLanguages = nullptr;
  eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  EXPECT_EQ(DataManager::Language(), "English") << "no language table at all";
  DataManager::SetLanguage("Japanese");
  EXPECT_EQ(eng::Prefs::Current().GetString("Language"), "Japanese");
  EXPECT_EQ(DataManager::Language(), "Japanese");
}

TEST_F(DataManagerTest, CountryIsTheLocaleRegionOrErrorWhenItCannotBeRead) {
  eng::SystemLocale::SetForTest({SystemLanguage::Portuguese, "BR"});
  EXPECT_EQ(DataManager::GetISOCountry(), "BR");
  // An empty region was read successfully and is passed on as it is; only a missing value becomes
  // "Error".
  eng::SystemLocale::SetForTest({SystemLanguage::English, ""});
  EXPECT_EQ(DataManager::GetISOCountry(), "");
  eng::SystemLocale::SetForTest({SystemLanguage::English, std::nullopt});
  EXPECT_EQ(DataManager::GetISOCountry(), "Error");
}

}  // namespace

namespace quor::test {
namespace {

// The size is the diagonal in pixels divided by the density. For 420 x 560 the diagonal is 700, so
// 100 dpi gives 7 inches and a pad, while 100.1 dpi gives 6.99 and a phone. A density of 0 gives
// no size and counts as a phone.
TEST(DataManagerPad, APadIsAScreenOfSevenInchesOrMore) {
  struct Case {
    int width, height;
    float dpi;
    bool pad;
  };
  // 1080 x 1920 at 420 dpi is a 5.2-inch phone; 1536 x 2048 at 264 a 9.7-inch tablet; 420 x 560 at
  // 100 dpi is exactly 7 inches.
  for (const Case& c : {Case{1080, 1920, 420, false}, Case{1536, 2048, 264, true}, Case{420, 560, 100, true},
                        Case{420, 560, 100.1f, false}, Case{1080, 1920, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
    eng::Screen::SetResolution(c.width, c.height);
    eng::Screen::SetDpi(c.dpi);
    EXPECT_EQ(DataManager::GetIsPadByPlatform(), c.pad);
  }
  eng::Screen::Reset();
}

TEST(DataManagerFlags, FirstEventFlagsLiveUnderTheirStoreKeys) {
  eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
  EXPECT_EQ(DataManager::EventFirstPlay(), 0);
  DataManager::SetEventFirstPlay(1);
  DataManager::SetEventFirstShowAdiSuccess(2);
  DataManager::SetEventFirstShowAdvSuccess(3);
  EXPECT_EQ(eng::Prefs::Current().GetInt("EventFirstPlay"), 1);
  EXPECT_EQ(eng::Prefs::Current().GetInt("EventFirstShowAdiSuccess"), 2);
  // This key lacks the "Event" prefix that its setter and the other two keys have. Values are
  // found by the exact key, so renaming it would lose what is already stored.
  EXPECT_EQ(eng::Prefs::Current().GetInt("FirstShowAdvSuccess"), 3);
  EXPECT_EQ(DataManager::EventFirstShowAdvSuccess(), 3);
  eng::Prefs::Use(nullptr);
}

}  // namespace
}  // namespace quor::test
