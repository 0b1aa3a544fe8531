#pragma once
// Text laid out with a font chain: lines top to bottom, each a row of runs drawn left to right in the
// order given. Units are pixels at the layout's font size.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Font;
class FontChain;

// Code points drawn in one font, in drawing order. Invisible format characters are left out.
struct TextRun {
  std::shared_ptr<Font> font;
  std::u32string text;
  float x = 0;
  float width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  // The widest line.
  float width = 0;
  // First line's top to last line's bottom: lineHeight + (lines - 1) * lineAdvance, 0 with no lines.
  float height = 0;
  // From the chain's first font, so that lines do not jump when a fallback font is taller.
  int ascent = 0;
  int lineHeight = 0;
  // Line i's top is at i * lineAdvance (the line height scaled by the line spacing).
  float lineAdvance = 0;
};

// Lines end at "\n" and, when wrapWidth > 0, wherever the next word would pass wrapWidth: after
// spaces, between Chinese and Japanese characters, and inside a word too long for a line by itself.
// The spaces a wrap breaks at are dropped. An empty text has no lines.
TextLayout LayoutText(const FontChain& chain, std::string_view utf8, int size, float wrapWidth,
                      float lineSpacing);

}  // namespace eng
