/*
 * Turns a POSIX locale name into a language value and a region code. Current answers from a test
 * override when one is set; otherwise it reads the environment afresh on each call and gives the
 * chosen name to Parse. Parse settles the region before the language, because the Chinese variants
 * are told apart by region. The override is the only changeable state here and has no lock, so
 * setting or resetting it must not overlap with a read on another thread.
 */
#include "engine/device/SystemLocale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace eng {
namespace {

// Empty means that the environment decides. A function-local static is built on first use, so
// callers do not depend on the order in which globals are initialised.
std::optional<LocaleFacts>& TestFacts() {
  static std::optional<LocaleFacts> facts;
  return facts;
}

// The code is compared exactly, so entries must be lower case. Several codes may map to one
// language, as "iw" and "he" both do.
struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639 codes; the three-letter ones are those glibc uses where no two-letter code exists.
constexpr std::array kLanguageCodes{
    LanguageCode{"af", SystemLanguage::Afrikaans},     LanguageCode{"ar", SystemLanguage::Arabic},
    LanguageCode{"eu", SystemLanguage::Basque},        LanguageCode{"be", SystemLanguage::Belarusian},
    LanguageCode{"bg", SystemLanguage::Bulgarian},     LanguageCode{"ca", SystemLanguage::Catalan},
    LanguageCode{"cs", SystemLanguage::Czech},         LanguageCode{"da", SystemLanguage::Danish},
    LanguageCode{"nl", SystemLanguage::Dutch},         LanguageCode{"en", SystemLanguage::English},
    LanguageCode{"et", SystemLanguage::Estonian},      LanguageCode{"fo", SystemLanguage::Faroese},
    LanguageCode{"fi", SystemLanguage::Finnish},       LanguageCode{"fr", SystemLanguage::French},
    LanguageCode{"de", SystemLanguage::German},        LanguageCode{"el", SystemLanguage::Greek},
    LanguageCode{"he", SystemLanguage::Hebrew},        LanguageCode{"iw", SystemLanguage::Hebrew},
    LanguageCode{"hu", SystemLanguage::Hungarian},     LanguageCode{"is", SystemLanguage::Icelandic},
    LanguageCode{"id", SystemLanguage::Indonesian},    LanguageCode{"in", SystemLanguage::Indonesian},
    LanguageCode{"it", SystemLanguage::Italian},       LanguageCode{"ja", SystemLanguage::Japanese},
    LanguageCode{"ko", SystemLanguage::Korean},        LanguageCode{"lv", SystemLanguage::Latvian},
    LanguageCode{"lt", SystemLanguage::Lithuanian},    LanguageCode{"nb", SystemLanguage::Norwegian},
    LanguageCode{"nn", SystemLanguage::Norwegian},     LanguageCode{"no", SystemLanguage::Norwegian},
    LanguageCode{"pl", SystemLanguage::Polish},        LanguageCode{"pt", SystemLanguage::Portuguese},
    LanguageCode{"ro", SystemLanguage::Romanian},      LanguageCode{"ru", SystemLanguage::Russian},
    LanguageCode{"sh", SystemLanguage::SerboCroatian}, LanguageCode{"sr", SystemLanguage::SerboCroatian},
    LanguageCode{"hr", SystemLanguage::SerboCroatian}, LanguageCode{"bs", SystemLanguage::SerboCroatian},
    LanguageCode{"sk", SystemLanguage::Slovak},        LanguageCode{"sl", SystemLanguage::Slovenian},
    LanguageCode{"es", SystemLanguage::Spanish},       LanguageCode{"sv", SystemLanguage::Swedish},
    LanguageCode{"th", SystemLanguage::Thai},          LanguageCode{"tr", SystemLanguage::Turkish},
    LanguageCode{"uk", SystemLanguage::Ukrainian},     LanguageCode{"vi", SystemLanguage::Vietnamese},
    LanguageCode{"hi", SystemLanguage::Hindi},         LanguageCode{"ms", SystemLanguage::Malay},
    LanguageCode{"fil", SystemLanguage::Filipino},     LanguageCode{"tl", SystemLanguage::Filipino},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The cast matters: the cctype tests are undefined for negative values, which a plain char can
// hold for bytes above 0x7F. Empty text passes, so callers check the length as well.
bool AllOf(std::string_view text, int (*test)(int)) {
  return std::all_of(text.begin(), text.end(),
                     [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// Expects a lower-case code and an upper-case region. Chinese is handled before the table, which
// has no "zh" entry: "zh" with "TW" is Traditional, with "SG" Simplified, and with no region or
// another one plain Chinese.
SystemLanguage LanguageOf(const std::string& code, std::string_view region) {
  if (code == "zh") {
    if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
    if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  for (const LanguageCode& entry : kLanguageCodes)
    if (entry.code == code) return entry.language;
  return SystemLanguage::Unknown;
}

// Keeps three results apart: "" for no region, an upper-case code for a readable one, and an empty
// optional for anything else. "br" becomes "BR", "419" stays as it is, and "B1" is refused.
std::optional<std::string> RegionOf(std::string_view region) {
  if (region.empty()) return std::string();
  const bool letters = region.size() == 2 && AllOf(region, std::isalpha);
  const bool digits = region.size() == 3 && AllOf(region, std::isdigit);
  if (!letters && !digits) return std::nullopt;
  std::string out(region);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view LocaleVariable() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to "" counts as unset, so an empty LC_ALL still lets LANG answer. The
    // returned view points into the environment, so it must be used before that variable changes.
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

LocaleFacts SystemLocale::Parse(std::string_view posixName) {
  // Cuts at whichever of '.' and '@' comes first: "de_DE.UTF-8@euro" leaves "de_DE". With neither,
  // find_first_of gives npos and the whole name is kept.
  std::string_view name = posixName.substr(0, posixName.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return LocaleFacts{};
  const size_t underscore = name.find('_');
  const std::string_view language = name.substr(0, underscore);
  const std::string_view region = underscore == std::string_view::npos ? "" : name.substr(underscore + 1);
  LocaleFacts facts;
  facts.country = RegionOf(region);
  // RegionOf reads "" as no region at all, which is right for "pt". In "pt_" a region was
  // announced but is missing, so the country becomes unreadable instead.
  if (underscore != std::string_view::npos && region.empty()) facts.country.reset();
  const bool wellFormed = (language.size() == 2 || language.size() == 3) && AllOf(language, std::isalpha);
  // Language and region are judged separately: "english_US" gives Unknown together with "US". An
  // unreadable region is passed on as "", so "zh_X" is plain Chinese. The string made by value_or
  // lives until the end of this statement, long enough for the view taken of it.
  facts.language =
      wellFormed ? LanguageOf(Lower(language), facts.country.value_or("")) : SystemLanguage::Unknown;
  return facts;
}

LocaleFacts SystemLocale::Current() {
  if (TestFacts()) return *TestFacts();
  return Parse(LocaleVariable());
}

void SystemLocale::SetForTest(LocaleFacts facts) {
  TestFacts() = std::move(facts);
}
void SystemLocale::ResetForTest() {
  TestFacts().reset();
}

}  // namespace eng
