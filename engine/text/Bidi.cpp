/*
 * Wraps FriBidi to turn logical text into the order and letter forms that get drawn. The UTF-32
 * overloads do the work: each has Analyse resolve a type and an embedding level per code point,
 * then either mirrors and reorders the line or joins and shapes its letters. The UTF-8 overloads
 * convert on the way in and out. Nothing is kept between calls, and when FriBidi reports a failure
 * the caller gets its text back unchanged after an error line.
 */
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <vector>

#include "engine/kernel/Log.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// The resolved levels of one paragraph, the common first step of reordering and shaping.
struct Paragraph {
  std::vector<FriBidiChar> chars;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
  // Goes in as the requested direction and comes out of Analyse as the one FriBidi resolved, which
  // the reordering needs.
  FriBidiParType base = FRIBIDI_PAR_ON;
  bool ok = false;
};

FriBidiParType ToFribidi(BaseDirection direction) {
  switch (direction) {
    case BaseDirection::LeftToRight:
      return FRIBIDI_PAR_LTR;
    case BaseDirection::RightToLeft:
      return FRIBIDI_PAR_RTL;
    case BaseDirection::Auto:
      break;
  }
  return FRIBIDI_PAR_ON;
}

Paragraph Analyse(std::u32string_view text, FriBidiParType base) {
  Paragraph p;
  p.chars.assign(text.begin(), text.end());
  const auto length = static_cast<FriBidiStrIndex>(p.chars.size());
  p.types.resize(p.chars.size());
  p.levels.resize(p.chars.size());
  std::vector<FriBidiBracketType> brackets(p.chars.size());
  fribidi_get_bidi_types(p.chars.data(), length, p.types.data());
  // The bracket lookup reads the bidi types, so they must be filled in first.
  fribidi_get_bracket_types(p.chars.data(), length, p.types.data(), brackets.data());
  p.base = base;
  // The result is the highest level plus one: plain left-to-right text gives 1, and only a failure
  // gives 0.
  p.ok = fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), length, &p.base,
                                             p.levels.data()) != 0;
  if (!p.ok)
    Log::Error("[Bidi] cannot resolve embedding levels of a text of " + std::to_string(length) +
               " code points");
  return p;
}

}  // namespace

std::u32string LogicalToVisual(std::u32string_view line, BaseDirection direction) {
  if (line.empty()) return {};
  Paragraph p = Analyse(line, ToFribidi(direction));
  if (!p.ok) return std::u32string(line);
  const auto length = static_cast<FriBidiStrIndex>(p.chars.size());
  // Mirroring reads the logical levels, so it comes before the reorder rewrites them.
  fribidi_shape_mirroring(p.levels.data(), length, p.chars.data());
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, p.types.data(), length, 0, p.base, p.levels.data(),
                           p.chars.data(), nullptr) == 0) {
    Log::Error("[Bidi] cannot reorder a line of " + std::to_string(length) + " code points");
    // p.chars is already mirrored here, so the fallback copies the untouched input.
    return std::u32string(line);
  }
  return std::u32string(p.chars.begin(), p.chars.end());
}

std::string LogicalToVisual(std::string_view line, BaseDirection direction) {
  return Utf32ToUtf8(LogicalToVisual(Utf8ToUtf32(line), direction));
}

std::string LogicalToVisualLines(std::string_view text, BaseDirection direction) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  // The last piece is handled even when empty, which keeps a final line break: "ab\n" yields "ab",
  // then the break, then an empty piece at start 3, where the loop ends.
  while (true) {
    const size_t end = text.find('\n', start);
    out += LogicalToVisual(text.substr(start, end == std::string_view::npos ? end : end - start), direction);
    if (end == std::string_view::npos) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

std::u32string ArabicShaping(std::u32string_view text) {
  if (text.empty()) return {};
  Paragraph p = Analyse(text, FRIBIDI_PAR_ON);
  if (!p.ok) return std::u32string(text);
  const auto length = static_cast<FriBidiStrIndex>(p.chars.size());
  std::vector<FriBidiArabicProp> joining(p.chars.size());
  fribidi_get_joining_types(p.chars.data(), length, joining.data());
  // Rewrites the joining types in place into the letter forms that fribidi_shape then reads, so
  // the two calls cannot be swapped.
  fribidi_join_arabic(p.types.data(), length, p.levels.data(), joining.data());
  fribidi_shape(FRIBIDI_FLAGS_ARABIC, p.levels.data(), length, joining.data(), p.chars.data());

  // A ligature takes the place of its pair and leaves a filler behind; drop the fillers, but keep
  // one that was already in the text.
  std::u32string out;
  out.reserve(p.chars.size());
  // Shaping keeps the length, so index i is the same position in both texts. Lam and alef come
  // back as one ligature and one filler: two code points in, one out.
  for (size_t i = 0; i < p.chars.size(); ++i)
    if (p.chars[i] != FRIBIDI_CHAR_FILL || text[i] == FRIBIDI_CHAR_FILL) out.push_back(p.chars[i]);
  return out;
}

std::string ArabicShaping(std::string_view text) {
  return Utf32ToUtf8(ArabicShaping(Utf8ToUtf32(text)));
}

}  // namespace eng
