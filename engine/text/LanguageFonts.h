#pragma once
// Which fonts draw each interface language, by family name, best first.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The language's own font, then the common fallbacks (every chain draws every interface language,
// as the language list shows each one in its own script). Empty for a language that is not an
// interface language (names as the translation table's columns: "Arabic", "ChineseSimplified", ...).
std::vector<std::string> FontsForLanguage(std::string_view language);

// The common fallbacks alone, in order.
std::vector<std::string> CommonFallbackFonts();

}  // namespace eng
