/*
 * Parses the font set from JSON, holds it in one shared instance and answers lookups by language
 * and style. GetFont loads the set when none is held, then GetLocalFont maps the language to its
 * group and falls back to defaultFont.
 */
#include "ui/localisation/FontManager.h"

#include <nlohmann/json.hpp>

#include "Debuger/GameLog.h"
#include "engine/kernel/Resources.h"
#include "ui/localisation/SystemLanguageName.h"

std::unique_ptr<FontManager>& FontManager::mFontManager() {
  static std::unique_ptr<FontManager> loaded;
  return loaded;
}

std::unique_ptr<FontManager> FontManager::FromJson(std::string_view text) {
  // With exceptions off, a syntax error gives a discarded value, which the is_object test below
  // turns away.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("FontGroups") || !doc["FontGroups"].is_array()) {
    GameLog::Error("[FontManager] the font set is not a JSON object with a list FontGroups");
    return nullptr;
  }
  auto manager = std::make_unique<FontManager>();
  if (doc.contains("defaultFont") && doc["defaultFont"].is_string())
    manager->defaultFont = doc["defaultFont"].get<std::string>();
  for (const nlohmann::json& entry : doc["FontGroups"]) {
    const std::string name = entry.is_object() ? entry.value("Language", std::string()) : std::string();
    const std::optional<eng::SystemLanguage> language = ParseSystemLanguage(name);
    if (!language) {
      GameLog::Error("[FontManager] font group of an unknown language: " + name);
      continue;
    }
    FontGroup group;
    group.Language = *language;
    if (entry.contains("Fonts") && entry["Fonts"].is_array()) {
      const nlohmann::json& fonts = entry["Fonts"];
      // Slots keep their position: ["A", 5, "B"] fills styles 0 and 2 and leaves 1 empty; entries
      // past the fourth are ignored.
      for (size_t style = 0; style < fonts.size() && style < group.Fonts.size(); ++style)
        if (fonts[style].is_string()) group.Fonts[style] = fonts[style].get<std::string>();
    }
    manager->FontGroups.push_back(std::move(group));
  }
  return manager;
}

void FontManager::Initialize() {
  const std::string text = eng::Resources::LoadText(kAssetPath);
  if (text.empty()) return;  // Resources has said what is missing
  // A text that fails to parse stores null, so the next GetFont loads again; an empty text leaves
  // the held set as it was.
  mFontManager() = FromJson(text);
}

const FontManager* FontManager::Loaded() {
  return mFontManager().get();
}

void FontManager::ResetForTest() {
  mFontManager().reset();
}

// Gives an empty name when no set could be loaded, since the default font is itself part of the
// set.
std::string FontManager::GetFont(eng::SystemLanguage language, int style) {
  if (!mFontManager()) Initialize();
  if (!mFontManager()) return {};
  return mFontManager()->GetLocalFont(language, style);
}

void FontManager::Init() {
  if (IsInit) return;
  fontGroupsDic.clear();
  // Stores indices, which unlike pointers survive a reallocation of FontGroups; emplace ignores a
  // repeated language.
  for (size_t i = 0; i < FontGroups.size(); ++i) fontGroupsDic.emplace(FontGroups[i].Language, i);
}

std::string FontManager::GetLocalFont(eng::SystemLanguage language, int style) {
  Init();
  const auto it = fontGroupsDic.find(language);
  if (it == fontGroupsDic.end()) return defaultFont;
  const std::string& font = FontGroups[it->second].GetFont(style);
  return font.empty() ? defaultFont : font;
}
