/*
 * Chooses which font of an ordered list draws each code point. ForLanguage and WithPrimary both
 * pass their lists to the vector constructor, whose filtering lets the other methods use entries
 * without null checks and treat a position as a font's identity. FontFor makes the choice,
 * FontIndices applies it along a line, and the preferred sizes come from a full layout.
 */
#include "engine/text/FontChain.h"

#include <algorithm>

#include "engine/kernel/Log.h"
#include "engine/text/CharClass.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LanguageFonts.h"
#include "engine/text/Utf8.h"

namespace eng {

// Repeats are judged by pointer and the first one keeps its place, so one file opened as two Font
// objects counts twice.
FontChain::FontChain(std::vector<std::shared_ptr<Font>> fonts) {
  for (auto& font : fonts)
    if (font && std::find(fonts_.begin(), fonts_.end(), font) == fonts_.end())
      fonts_.push_back(std::move(font));
}

FontChain FontChain::ForLanguage(FontLibrary& library, std::string_view language) {
  std::vector<std::string> names = FontsForLanguage(language);
  if (names.empty()) {
    Log::Warning("[FontChain] no fonts for language \"" + std::string(language) +
                 "\", using the common ones");
    names = CommonFallbackFonts();
  }
  std::vector<std::shared_ptr<Font>> fonts;
  for (const auto& name : names) fonts.push_back(library.Load(name));
  return FontChain(std::move(fonts));
}

FontChain FontChain::WithPrimary(std::shared_ptr<Font> font) const {
  // A font already in the chain moves to the front: C before A, B, C gives C, A, B. A null font
  // leaves the order as it was.
  std::vector<std::shared_ptr<Font>> fonts = {std::move(font)};
  fonts.insert(fonts.end(), fonts_.begin(), fonts_.end());
  return FontChain(std::move(fonts));
}

std::shared_ptr<Font> FontChain::FontFor(char32_t codePoint) const {
  for (const auto& font : fonts_)
    if (font->HasCharacter(codePoint)) return font;
  return fonts_.empty() ? nullptr : fonts_.front();
}

std::vector<int> FontChain::FontIndices(std::u32string_view line) const {
  std::vector<int> indices(line.size(), kNotDrawn);
  if (fonts_.empty()) return indices;
  int previous = kNotDrawn;
  for (size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (IsInvisibleFormat(c)) continue;
    // With the base in font 1 and a mark that fonts 0 and 1 both have, the mark gets 1, where
    // FontFor would say 0.
    if (IsCombiningMark(c) && previous != kNotDrawn && fonts_[previous]->HasCharacter(c)) {
      indices[i] = previous;
      continue;
    }
    const auto font = FontFor(c);
    indices[i] = static_cast<int>(std::find(fonts_.begin(), fonts_.end(), font) - fonts_.begin());
    // A mark that had to go elsewhere also lands here, so marks after it try that font first.
    // Invisible characters leave the value alone.
    previous = indices[i];
  }
  return indices;
}

std::u32string FontChain::MissingCharacters(std::string_view utf8) const {
  std::u32string missing;
  for (char32_t c : Utf8ToUtf32(utf8)) {
    if (IsInvisibleFormat(c) || missing.find(c) != std::u32string::npos) continue;
    // On an empty chain this holds for each code point, so all the visible ones are reported.
    if (std::none_of(fonts_.begin(), fonts_.end(), [c](const auto& font) { return font->HasCharacter(c); }))
      missing.push_back(c);
  }
  return missing;
}

float FontChain::PreferredWidth(std::string_view utf8, int size) const {
  return Layout(utf8, size).width;
}

float FontChain::PreferredHeight(std::string_view utf8, int size, float wrapWidth, float lineSpacing) const {
  return Layout(utf8, size, wrapWidth, lineSpacing).height;
}

}  // namespace eng
