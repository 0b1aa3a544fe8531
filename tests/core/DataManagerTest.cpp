#include "core/DataManager.h"

#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/SystemLocale.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Prefs.h"

namespace {

using eng::SystemLanguage;

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Prefs::Use(std::make_unique<eng::MemoryStore>()); }
  void TearDown() override {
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
    eng::Prefs::Use(std::make_unique<eng::MemoryStore>());
    eng::SystemLocale::SetForTest({c.system, "XX"});
    DataManager::supportedLanguages = [&]() -> const std::vector<std::string>* {
      return c.listLoaded ? &supported : nullptr;
    };
    if (*c.stored) eng::Prefs::Current().SetString("Language", c.stored);
    EXPECT_EQ(DataManager::Language(), c.expected) << eng::ToString(c.system) << " stored " << c.stored;
  }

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
  eng::SystemLocale::SetForTest({SystemLanguage::English, ""});
  EXPECT_EQ(DataManager::GetISOCountry(), "");
  eng::SystemLocale::SetForTest({SystemLanguage::English, std::nullopt});
  EXPECT_EQ(DataManager::GetISOCountry(), "Error");
}

}  // namespace
