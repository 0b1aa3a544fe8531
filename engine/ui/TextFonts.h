#pragma once
// The fonts UI labels draw with: one font library for the process, and the fallback chain of the
// interface language behind each label's own font. The localisation layer sets the language.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/FontChain.h"
#include "engine/text/FontLibrary.h"

namespace eng {

class TextFonts {
 public:
  static constexpr std::string_view kDefaultLanguage = "English";

  static FontLibrary& Library();
  static const std::string& language();
  static void SetLanguage(std::string language);
  // The label's font first, then the language's fonts. A font that cannot be loaded is left out
  // (the library logs it once per name).
  static const FontChain& ChainFor(std::string_view fontName);
  // Forgets the library, the chains and the language (tests).
  static void Reset();

 private:
  struct State {
    std::unique_ptr<FontLibrary> library;
    std::string language = std::string(kDefaultLanguage);
    std::map<std::string, FontChain, std::less<>> chains;
  };
  static State& state();
};

}  // namespace eng
