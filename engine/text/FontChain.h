#pragma once
// An ordered list of fonts that draws text together: each code point in the first font that has it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace eng {

class FontLibrary;

class FontChain {
 public:
  // Marks the code points that are not drawn (FontIndices).
  static constexpr int kNotDrawn = -1;

  FontChain() = default;
  // Null fonts and repeats are dropped.
  explicit FontChain(std::vector<std::shared_ptr<Font>> fonts);

  // The fonts of an interface language (see FontsForLanguage). An unknown language gets the common
  // fallbacks, with a warning; fonts that are not installed are left out by the library's error.
  static FontChain ForLanguage(FontLibrary& library, std::string_view language);

  // `font` first, then this chain: a label's own font backed by the language's fonts.
  FontChain WithPrimary(std::shared_ptr<Font> font) const;

  const std::vector<std::shared_ptr<Font>>& Fonts() const { return fonts_; }
  bool Empty() const { return fonts_.empty(); }

  // The first font that has the code point. When none has it, the first font, which draws its
  // missing-glyph box; null only for an empty chain.
  std::shared_ptr<Font> FontFor(char32_t codePoint) const;

  // Index into Fonts() per code point of a line, or kNotDrawn for invisible format characters.
  // Marks stay in the font of the character they belong to when that font has them.
  std::vector<int> FontIndices(std::u32string_view line) const;

  // Code points that no font of the chain has, each once, in the order first met. Invisible format
  // characters and line breaks do not count.
  std::u32string MissingCharacters(std::string_view utf8) const;

  // Width of the widest line of the text, unwrapped.
  float PreferredWidth(std::string_view utf8, int size) const;
  // Height of the text wrapped at wrapWidth (no wrapping when wrapWidth <= 0).
  float PreferredHeight(std::string_view utf8, int size, float wrapWidth, float lineSpacing = 1) const;
  TextLayout Layout(std::string_view utf8, int size, float wrapWidth = 0, float lineSpacing = 1) const {
    return LayoutText(*this, utf8, size, wrapWidth, lineSpacing);
  }

 private:
  std::vector<std::shared_ptr<Font>> fonts_;
};

}  // namespace eng
