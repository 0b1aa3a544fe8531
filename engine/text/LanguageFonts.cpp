#include "engine/text/LanguageFonts.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

constexpr std::string_view kSans = "Noto Sans";  // Latin, Cyrillic, Greek, Vietnamese
constexpr std::string_view kCjkFamilyPrefix = "Noto Sans CJK";

struct LanguageFont {
  std::string_view language;
  std::string_view font;
};

// Chinese, Japanese and Korean share one collection; the face picks the regional glyph shapes.
constexpr std::array<LanguageFont, 17> kLanguageFonts = {{
    {"Arabic", "Noto Sans Arabic"},
    {"English", kSans},
    {"French", kSans},
    {"German", kSans},
    {"Indonesian", kSans},
    {"Italian", kSans},
    {"Japanese", "Noto Sans CJK JP"},
    {"Korean", "Noto Sans CJK KR"},
    {"Portuguese", kSans},
    {"Russian", kSans},
    {"Spanish", kSans},
    {"Thai", "Noto Sans Thai"},
    {"Vietnamese", kSans},
    {"ChineseSimplified", "Noto Sans CJK SC"},
    {"ChineseTraditional", "Noto Sans CJK TC"},
    {"Turkish", kSans},
    {"Hindi", "Noto Sans Devanagari"},
}};

constexpr std::array<std::string_view, 5> kCommonFallbacks = {
    kSans, "Noto Sans Arabic", "Noto Sans Thai", "Noto Sans Devanagari", "Noto Sans CJK SC",
};

}  // namespace

std::vector<std::string> CommonFallbackFonts() {
  return {kCommonFallbacks.begin(), kCommonFallbacks.end()};
}

std::vector<std::string> FontsForLanguage(std::string_view language) {
  const auto entry = std::find_if(kLanguageFonts.begin(), kLanguageFonts.end(),
                                  [&](const LanguageFont& e) { return e.language == language; });
  if (entry == kLanguageFonts.end()) return {};
  std::vector<std::string> fonts = {std::string(entry->font)};
  // Every face of the CJK collection covers the same characters: one in a chain is enough.
  const bool ownIsCjk = entry->font.starts_with(kCjkFamilyPrefix);
  for (auto font : kCommonFallbacks)
    if (font != entry->font && !(ownIsCjk && font.starts_with(kCjkFamilyPrefix))) fonts.emplace_back(font);
  return fonts;
}

}  // namespace eng
