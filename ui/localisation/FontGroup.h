#pragma once
// The fonts of one language in the older font set: one per style, 0 to 3.
#include <array>
#include <map>
#include <string>

#include "engine/device/SystemLanguage.h"

class FontGroup {
 public:
  static constexpr int kStyleCount = 4;

  eng::SystemLanguage Language = eng::SystemLanguage::English;
  // Font names; empty for a style without a font.
  std::array<std::string, kStyleCount> Fonts;
  std::map<int, std::string> MapFonts;

  // A style outside 0..3 takes style 3. Empty when that style has no font.
  const std::string& GetFont(int style) const;
};
