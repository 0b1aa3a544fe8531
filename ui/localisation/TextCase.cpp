/*
 * Maps the case of UTF-8 text by decoding it to code points, changing them one by one and encoding
 * the result again. Upper and lower case apply one mapping to each code point, while title case
 * also looks at the code point before it. The helpers share one locale object and fall back to
 * ASCII rules when it could not be made.
 */
#include "ui/localisation/TextCase.h"

#include <locale.h>
#include <wctype.h>

#include "engine/kernel/Log.h"
#include "engine/text/Utf8.h"

namespace TextCase {
namespace {

// The C library's Unicode tables through a locale object of our own: the process locale is never
// touched, so the mapping cannot depend on the machine's settings.
locale_t UnicodeLocale() {
  // Made on the first call and kept for the whole run, so a failure is logged once and the null
  // result is remembered.
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!made) eng::Log::Error("[TextCase] no C.UTF-8 locale: case mapping covers ASCII only");
    return made;
  }();
  return locale;
}

char32_t AsciiUpper(char32_t c) {
  return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}
char32_t AsciiLower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

char32_t Upper(char32_t c) {
  const locale_t locale = UnicodeLocale();
  return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)) : AsciiUpper(c);
}

char32_t Lower(char32_t c) {
  const locale_t locale = UnicodeLocale();
  return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : AsciiLower(c);
}

char32_t Title(char32_t c) {
  const locale_t locale = UnicodeLocale();
  if (!locale) return AsciiUpper(c);
  static const wctrans_t title = wctrans_l("totitle", locale);
  // Without a title-case table, upper case is the nearest substitute.
  return title ? static_cast<char32_t>(towctrans_l(static_cast<wint_t>(c), title, locale)) : Upper(c);
}

bool IsLetter(char32_t c) {
  const locale_t locale = UnicodeLocale();
  // Upper-casing first lets one range test accept both cases.
  if (!locale) return AsciiUpper(c) >= U'A' && AsciiUpper(c) <= U'Z';
  return iswalpha_l(static_cast<wint_t>(c), locale) != 0;
}

// Marks count as part of a word so that a letter after a separately encoded accent does not start
// a new one.
bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool ContinuesWord(char32_t c) {
  return IsLetter(c) || (c >= U'0' && c <= U'9') || IsCombiningMark(c) || c == U'\'' || c == U'\u2019';
}

template <class Map>
std::string MapEach(std::string_view text, Map map) {
  std::u32string chars = eng::Utf8ToUtf32(text);
  for (char32_t& c : chars) c = map(c);
  return eng::Utf32ToUtf8(chars);
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
  return MapEach(text, Upper);
}

std::string ToLowerInvariant(std::string_view text) {
  return MapEach(text, Lower);
}

std::string ToTitleCaseInvariant(std::string_view text) {
  std::u32string chars = eng::Utf8ToUtf32(text);
  // The space makes a letter at the very start count as the beginning of a word.
  char32_t previous = U' ';
  for (char32_t& c : chars) {
    const char32_t original = c;
    // "o'neil 2nd" becomes "O'neil 2nd": the n's follow an apostrophe and a digit, so they stay as
    // they are.
    if (IsLetter(c) && !ContinuesWord(previous)) c = Title(c);
    previous = original;
  }
  return eng::Utf32ToUtf8(chars);
}

}  // namespace TextCase
