#pragma once
// The interface languages in the order of the language list (the index the language button and the
// settings page use), their native names, and the language names that device and store codes stand
// for.
#include <array>
#include <map>
#include <string>
#include <string_view>

inline constexpr size_t kInterfaceLanguageCount = 17;

// Column names of the translation table.
inline constexpr std::array<std::string_view, kInterfaceLanguageCount> kInterfaceLanguageNames = {
    "Arabic",
    "English",
    "French",
    "German",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Portuguese",
    "Russian",
    "Spanish",
    "Thai",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Turkish",
    "Hindi"};

// As the list shows them; Arabic is stored already joined and in display order, as no reordering
// runs on these.
inline constexpr std::array<std::string_view, kInterfaceLanguageCount> kInterfaceLanguageNativeNames = {
    "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D",
    "English",
    "Fran\u00E7ais",
    "Deutsch",
    "Indonesia",
    "Italiano",
    "\u65E5\u672C\u8A9E",
    "\uD55C\uAD6D\uC5B4",
    "Portugu\u00EAs",
    "\u0420\u0443\u0441\u0441\u043A\u0438\u0439",
    "Espa\u00F1ol",
    "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22",
    "Ti\u1EBFng Vi\u1EC7t Nam",
    "\u7B80\u4F53\u4E2D\u6587",
    "\u7E41\u9AD4\u4E2D\u6587",
    "T\u00FCrk",
    "\u0939\u093F\u0902\u0926\u0940",
};

// Upper-case code -> language name. "SA" (a country) stands for Arabic and "AR" is absent, as the
// game has always had it; names without a column (Dutch, Hebrew, ...) end up as English when used.
const std::map<std::string, std::string, std::less<>>& IsoCodeLanguageNames();
