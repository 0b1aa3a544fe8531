/*
 * Checks how a POSIX locale name becomes a language and a country, first by parsing names directly
 * and then through the environment variables. The environment test changes variables of the whole
 * process, so it saves them first and puts them back at the end. An override set for tests takes
 * the place of both answers until it is reset.
 */
#include "engine/device/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using eng::SystemLanguage;
using eng::SystemLocale;

TEST(SystemLocaleTest, PosixNamesGiveLanguageAndRegion) {
  struct Case {
    const char* name;
    SystemLanguage language;
    // Three outcomes: a code, an empty string when the name has no region, and nullopt when a
    // region is started but cannot be read, as in pt_ or pt_BRA.
    std::optional<std::string> country;
  };
  const Case cases[] = {
      {"pt_BR.UTF-8", SystemLanguage::Portuguese, "BR"},
      {"es_MX", SystemLanguage::Spanish, "MX"},
      {"de_DE.UTF-8@euro", SystemLanguage::German, "DE"},
      {"en", SystemLanguage::English, ""},
      {"C", SystemLanguage::English, ""},
      {"C.UTF-8", SystemLanguage::English, ""},
      {"POSIX", SystemLanguage::English, ""},
      {"", SystemLanguage::English, ""},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "CN"},
      {"zh_TW", SystemLanguage::ChineseTraditional, "TW"},
      {"zh", SystemLanguage::Chinese, ""},
      {"sw_KE", SystemLanguage::Unknown, "KE"},
      {"fil_PH", SystemLanguage::Filipino, "PH"},
      {"es_419", SystemLanguage::Spanish, "419"},  // a numeric region code
      {"fr_ca", SystemLanguage::French, "CA"},
      {"pt_", SystemLanguage::Portuguese, std::nullopt},  // the region cannot be read
      {"pt_BRA", SystemLanguage::Portuguese, std::nullopt},
      {"x1_US", SystemLanguage::Unknown, "US"},
  };
  for (const Case& c : cases) {
    // The two halves are read apart: x1_US has an unknown language and still gives US. Lower case
    // is raised, so fr_ca gives CA, and for Chinese the region also picks the language value.
    const eng::LocaleFacts facts = SystemLocale::Parse(c.name);
    EXPECT_EQ(facts.language, c.language) << c.name;
    EXPECT_EQ(facts.country, c.country) << c.name;
  }
}

TEST(SystemLocaleTest, FirstSetVariableWinsInPosixOrder) {
  // Keeps unset apart from set but empty, and copies the text because a later setenv may overwrite
  // it.
  const auto keep = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto all = keep("LC_ALL"), messages = keep("LC_MESSAGES"), lang = keep("LANG");
  setenv("LANG", "es_ES.UTF-8", 1);
  setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
  setenv("LC_ALL", "", 1);  // set but empty counts as unset
  EXPECT_EQ(SystemLocale::Language(), SystemLanguage::Portuguese);
  unsetenv("LC_MESSAGES");
  // LC_ALL is still empty and LC_MESSAGES is gone, so LANG decides. The changed answer shows that
  // the environment is read again at each call.
  EXPECT_EQ(SystemLocale::Language(), SystemLanguage::Spanish);
  EXPECT_EQ(SystemLocale::Country(), "ES");

  SystemLocale::SetForTest({SystemLanguage::Japanese, std::nullopt});
  EXPECT_EQ(SystemLocale::Language(), SystemLanguage::Japanese);
  // The override's missing country is passed on as it is, not filled in from LANG.
  EXPECT_EQ(SystemLocale::Country(), std::nullopt);
  SystemLocale::ResetForTest();
  EXPECT_EQ(SystemLocale::Language(), SystemLanguage::Spanish);

  // A variable that was not set before is removed again, not left behind empty.
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  };
  restore("LC_ALL", all);
  restore("LC_MESSAGES", messages);
  restore("LANG", lang);
}

TEST(SystemLocaleTest, LanguageNamesAreTheMemberNames) {
  EXPECT_EQ(eng::ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(eng::ToString(SystemLanguage::English), "English");
  EXPECT_EQ(eng::ToString(SystemLanguage::Unknown), "Unknown");
}

}  // namespace
