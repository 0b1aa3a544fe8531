#pragma once
// UTF-8 <-> UTF-32 for the text routines: fribidi and the font chain work on code points, the rest of
// the engine keeps strings in UTF-8.
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Malformed sequences (stray continuation bytes, overlongs, surrogates, values past U+10FFFF, a
// truncated tail) each become one U+FFFD, so a broken table cell still shows where it broke.
std::u32string Utf8ToUtf32(std::string_view text);

// Surrogates and values past U+10FFFF are written as U+FFFD.
std::string Utf32ToUtf8(std::u32string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace eng
