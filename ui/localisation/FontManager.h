#pragma once
// The older per-language font set, a data asset at "Font/FontManager": for each device language
// four fonts by style, and a default for the rest. Nothing in the game asks it; the live path picks
// fonts through LanguageManager's font check.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/SystemLanguage.h"
#include "ui/localisation/FontGroup.h"

class FontManager {
 public:
  static constexpr std::string_view kAssetPath = "Font/FontManager";

  std::vector<FontGroup> FontGroups;
  // The index in FontGroups of the first group of each language.
  std::map<eng::SystemLanguage, size_t> fontGroupsDic;
  std::string defaultFont;
  // Never set, so every lookup rebuilds the map; the rebuild adds nothing new.
  bool IsInit = false;

  // Loads the asset on first use; the default font when the language or style has none.
  static std::string GetFont(eng::SystemLanguage language, int style);
  static void Initialize();
  // The loaded asset; null when it could not be read.
  static const FontManager* Loaded();
  static void ResetForTest();

  void Init();
  std::string GetLocalFont(eng::SystemLanguage language, int style);

  // The asset's JSON form: {"defaultFont": name, "FontGroups": [{"Language": name, "Fonts": [4 names]}]}.
  // Null, with an error line, for a text that does not have that shape.
  static std::unique_ptr<FontManager> FromJson(std::string_view text);

 private:
  static std::unique_ptr<FontManager>& mFontManager();
};
