/*
 * Builds font chains on first use and keeps them by font name in one static state, over a library
 * that is also created on demand. The chains depend on the current language, so changing it drops
 * them.
 */
#include "engine/ui/TextFonts.h"

namespace eng {

TextFonts::State& TextFonts::state() {
  static State s;
  return s;
}

FontLibrary& TextFonts::Library() {
  State& s = state();
  if (!s.library) s.library = std::make_unique<FontLibrary>();
  return *s.library;
}

const std::string& TextFonts::language() {
  return state().language;
}

void TextFonts::SetLanguage(std::string language) {
  State& s = state();
  if (s.language == language) return;
  s.language = std::move(language);
  s.chains.clear();
}

// An empty name gives the language's chain alone. The reference holds until the language changes
// or Reset runs; adding other chains to the map does not move it.
const FontChain& TextFonts::ChainFor(std::string_view fontName) {
  State& s = state();
  if (auto it = s.chains.find(fontName); it != s.chains.end()) return it->second;
  FontLibrary& library = Library();
  FontChain chain = FontChain::ForLanguage(library, s.language);
  if (!fontName.empty()) chain = chain.WithPrimary(library.Load(fontName));
  return s.chains.emplace(std::string(fontName), std::move(chain)).first->second;
}

void TextFonts::Reset() {
  State& s = state();
  s.chains.clear();
  s.library.reset();
  s.language = std::string(kDefaultLanguage);
}

}  // namespace eng
