/*
 * Places laid-out lines in a box and cuts their runs wherever the markup colour changes. PlaceText
 * first drops lines that do not fit, then aligns the remaining block, and last walks the runs
 * alongside the source's code points to recover the colours the layout does not carry.
 */
#include "engine/ui/TextPlacement.h"

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RichText.h"

namespace eng {
namespace {

// A line that overshoots the box by less than this still counts as inside (float layout sums).
constexpr float kFitSlack = 0.01f;

// The displayed code points with their markup colour.
struct Drawn {
  std::u32string text;
  std::vector<std::optional<Color>> colors;
};

Drawn DrawnText(const std::string& source, bool richText) {
  Drawn drawn;
  if (!richText) {
    drawn.text = Utf8ToUtf32(source);
    drawn.colors.resize(drawn.text.size());
    return drawn;
  }
  for (const RichSpan& span : ParseRichText(source)) {
    const std::u32string part = Utf8ToUtf32(span.text);
    drawn.text += part;
    drawn.colors.insert(drawn.colors.end(), part.size(), span.color);
  }
  return drawn;
}

// The last line needs its own height, not a full advance: with lineHeight 16, lineAdvance 20 and a
// box 40 high, three lines need 56 and two need 36, so two stay. A box too low for one line keeps
// none.
size_t FittingLines(const TextLayout& layout, const TextBox& box) {
  size_t lines = layout.lines.size();
  if (box.truncate)
    while (lines > 0 &&
           static_cast<float>(lines - 1) * layout.lineAdvance + static_cast<float>(layout.lineHeight) >
               box.rect.height + kFitSlack)
      --lines;
  return lines;
}

}  // namespace

std::vector<TextPiece> PlaceText(const TextLayout& layout, const std::string& source, bool richText,
                                 const TextBox& box, int fontSize) {
  std::vector<TextPiece> pieces;
  const size_t lines = FittingLines(layout, box);
  if (lines == 0) return pieces;
  const Rect& rect = box.rect;
  const float blockHeight =
      static_cast<float>(layout.lineHeight) + static_cast<float>(lines - 1) * layout.lineAdvance;
  // Only the kept lines are aligned: a block 36 high centred in a rect 100 high starts 32 below
  // its top. A block taller than the rect makes the gap negative and, when centred, spills over
  // both edges.
  const float top = rect.yMax() - (rect.height - blockHeight) * box.alignFromTop;

  // Layout runs hold the displayed code points in order, less the spaces dropped at wraps and
  // invisible format characters: walk both to find each drawn code point's colour.
  const Drawn drawn = DrawnText(source, richText);
  size_t cursor = 0;
  // Each call uses up a code point, so call it once per laid-out character, in order. A character
  // that is not found runs the cursor to the end, leaving the rest without colour.
  auto colorOf = [&](char32_t c) -> std::optional<Color> {
    while (cursor < drawn.text.size() && drawn.text[cursor] != c) ++cursor;
    return cursor < drawn.text.size() ? drawn.colors[cursor++] : std::nullopt;
  };

  for (size_t i = 0; i < lines; ++i) {
    const TextLine& line = layout.lines[i];
    const float x0 = rect.xMin() + (rect.width - line.width) * box.alignX;
    const float y = top - static_cast<float>(i) * layout.lineAdvance;
    for (const TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      float x = x0 + run.x;
      size_t from = 0;
      std::optional<Color> color = colorOf(run.text[0]);
      for (size_t k = 1; k <= run.text.size(); ++k) {
        const bool end = k == run.text.size();
        // The step past the last character closes the final piece without a lookup. For "abcd"
        // with "cd" in another colour, k = 2 closes "ab" and k = 4 closes "cd".
        const std::optional<Color> next = end ? color : colorOf(run.text[k]);
        if (!end && next == color) continue;
        const std::u32string piece = run.text.substr(from, k - from);
        const float width = from == 0 && end
                                ? run.width
                                : static_cast<float>(run.font->TextWidth(Utf32ToUtf8(piece), fontSize));
        pieces.push_back({run.font, piece, Vector2(x, y), width, color});
        x += width;
        from = k;
        color = next;
      }
    }
  }
  return pieces;
}

}  // namespace eng
