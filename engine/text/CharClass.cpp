/*
 * Classifies code points by fixed ranges and tables, turning to FriBidi only for non-spacing
 * marks. Two functions combine the single-character tests over a pair of neighbours:
 * IsBreakOpportunity tells where a line may normally wrap, and IsCharacterBoundary where an
 * overlong word may be cut. No state is kept, so the calls can come in any order.
 */
#include "engine/text/CharClass.h"

#include <fribidi.h>

#include <string_view>

namespace eng {
namespace {

constexpr char32_t kZeroWidthSpace = U'\u200B';

bool InRange(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

bool IsOneOf(char32_t c, std::u32string_view set) {
  return set.find(c) != std::u32string_view::npos;
}

constexpr std::u32string_view kNoBreakBefore =
    U")]},.!?:;%"
    U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u301F"
    U"\u303B\u309D\u309E\u30FB\u30FC\u30FD\u30FE"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
    U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF61\uFF64"
    U"\u2019\u201D\u2026";

constexpr std::u32string_view kNoBreakAfter =
    U"([{"
    U"\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D"
    U"\uFF08\uFF3B\uFF5B\uFF62"
    U"\u2018\u201C";

bool IsVirama(char32_t c) {
  // Devanagari; a cut after it would split a conjunct.
  return c == U'\u094D';
}

// Thai writes these vowels before the consonant they belong to, so they are tied to what follows
// them.
bool IsThaiLeadingVowel(char32_t c) {
  return InRange(c, U'\u0E40', U'\u0E44');
}

}  // namespace

// U+200C and U+200D are absent on purpose of this test: IsCombiningMark claims them, so they
// follow their neighbour's font instead of being skipped.
bool IsInvisibleFormat(char32_t c) {
  return c < 0x20 || InRange(c, 0x7F, 0x9F) || c == U'\u00AD' || c == U'\u061C' || c == kZeroWidthSpace ||
         InRange(c, U'\u200E', U'\u200F') || InRange(c, U'\u202A', U'\u202E') ||
         InRange(c, U'\u2060', U'\u2064') || InRange(c, U'\u2066', U'\u206F') || c == U'\uFEFF';
}

// The gap at U+2007 is the figure space, which must not break.
bool IsBreakingSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u3000' || InRange(c, U'\u2000', U'\u2006') ||
         InRange(c, U'\u2008', U'\u200A');
}

bool IsCombiningMark(char32_t c) {
  // FriBidi types the two joiners as boundary neutrals, not as non-spacing marks, so they need
  // their own test.
  if (c == U'\u200C' || c == U'\u200D') return true;
  // Devanagari dependent vowel signs are spacing marks, which the bidi types do not single out.
  if (InRange(c, U'\u0900', U'\u0903') || InRange(c, U'\u093A', U'\u094F') ||
      InRange(c, U'\u0951', U'\u0957') || InRange(c, U'\u0962', U'\u0963'))
    return true;
  return fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM;
}

bool IsCjkBreakable(char32_t c) {
  return InRange(c, U'\u2E80', U'\u2FFF') ||  // radicals
         InRange(c, U'\u3000', U'\u303F') ||  // CJK punctuation
         InRange(c, U'\u3040', U'\u30FF') ||  // hiragana, katakana
         InRange(c, U'\u31F0', U'\u31FF') ||  // katakana extensions
         InRange(c, U'\u3400', U'\u4DBF') ||  // Han extension A
         InRange(c, U'\u4E00', U'\u9FFF') ||  // Han
         InRange(c, U'\uF900', U'\uFAFF') ||  // compatibility ideographs
         InRange(c, U'\uFF00', U'\uFF60') ||  // fullwidth forms
         InRange(c, U'\uFF61', U'\uFF9F') ||  // halfwidth kana
         InRange(c, 0x20000, 0x3FFFF);        // Han extensions B onwards
}

bool IsNoBreakBefore(char32_t c) {
  return IsOneOf(c, kNoBreakBefore);
}

bool IsNoBreakAfter(char32_t c) {
  return IsOneOf(c, kNoBreakAfter) || IsVirama(c) || IsThaiLeadingVowel(c);
}

bool IsBreakOpportunity(char32_t previous, char32_t c) {
  // A space is never a place to start a line, so a run of them stays at the end of the line
  // before: in "a  b" the only opportunity is before "b".
  if (IsBreakingSpace(c) || IsCombiningMark(c)) return false;
  if (IsBreakingSpace(previous) || previous == kZeroWidthSpace) return true;
  // Comes after the space test, so even closing punctuation may start a line when a space precedes
  // it. Without a CJK neighbour the answer would be no anyway.
  if (IsNoBreakBefore(c) || IsNoBreakAfter(previous)) return false;
  return IsCjkBreakable(c) || IsCjkBreakable(previous);
}

bool IsCharacterBoundary(char32_t previous, char32_t c) {
  // For U+0915 U+094D U+0937 there is no cut before the second, which is a mark, nor before the
  // third, which follows a virama, so the conjunct stays whole.
  return !IsCombiningMark(c) && !IsVirama(previous) && !IsThaiLeadingVowel(previous) && previous != U'\u200D';
}

}  // namespace eng
