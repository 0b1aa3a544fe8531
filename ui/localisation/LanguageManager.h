#pragma once
// The game's translator: every text the player sees is fetched from it by key. It holds the
// translation table, the language in use (saved across launches, first taken from the device),
// the lookup with its English fallback and casing, the right-to-left handling, and the font check
// that moves a label to the built-in font when its own font cannot draw the language.
//
// The renderer draws code points in the order given, so validated texts come out in visual order:
// a direction mark in front, then the Unicode bidi algorithm. Arabic cells are stored already in
// their joined forms, so nothing here shapes.
#include <array>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/TableParser.h"
#include "engine/device/SystemLanguage.h"
#include "engine/kernel/Signal.h"
#include "ui/localisation/FontLanguagePair.h"
#include "ui/localisation/InterfaceLanguages.h"
#include "ui/localisation/LanguageData.h"
#include "ui/localisation/TextFormatting.h"

namespace eng {
class Text;
class TextMesh;
}  // namespace eng

class LanguageManager {
 public:
  using Dictionary = std::map<std::string, std::string, std::less<>>;

  static constexpr std::string_view kLanguagePath = "Translator/Languages.txt";
  static constexpr std::string_view kDefaultLanguage = "English";
  static constexpr char32_t kRightToLeftMark = U'\u200F';
  static constexpr char32_t kLeftToRightMark = U'\u200E';

  static constexpr const std::array<std::string_view, kInterfaceLanguageCount>& languageNames =
      kInterfaceLanguageNames;
  static constexpr const std::array<std::string_view, kInterfaceLanguageCount>& languageNativeNames =
      kInterfaceLanguageNativeNames;
  static constexpr std::array<std::string_view, 3> asianLanguages = {"ChineseTraditional",
                                                                     "ChineseSimplified", "Japanese"};
  static const std::map<std::string, std::string, std::less<>>& IsoCodeToLanguageName() {
    return IsoCodeLanguageNames();
  }

  // Both carry the new language name and come after the switch: WillChange first.
  static inline eng::Signal<std::string> LanguageWillChange;
  static inline eng::Signal<std::string> LanguageChanged;

  // Runs once the table has loaded: the saved language, else the device's. Until the table is
  // there it does nothing and the next use tries again.
  static void Init();
  // A language name or code ("pt-br"); one without a column falls back to English. Saved, then
  // LanguageWillChange and LanguageChanged are raised and the label size groups refit. Before the
  // table has loaded nothing changes, so the saved choice survives.
  static void UseLanguage(std::string_view language);
  static void UseLanguage(eng::SystemLanguage language);

  // The column as key -> text, or null when the table is not loaded or the column has no text.
  // The table is read once the configuration texts have loaded (ConfigState), through the table
  // text source that the resource manager serves.
  static std::shared_ptr<const Dictionary> LoadDictionary(std::string_view column);
  static void UseDictionary(std::shared_ptr<const Dictionary> dictionary);

  // The text in the language in use, else in English, else the key itself (ForceTileCase: "").
  static std::string GetString(std::string_view key, TextFormatting formatting = TextFormatting::None);
  // ForceUpperCase or None. Only a real bool picks this one: a C string goes to the insert form.
  template <std::same_as<bool> Bool>
  static std::string GetString(std::string_view key, Bool forceUppercase) {
    return GetString(key, forceUppercase ? TextFormatting::ForceUpperCase : TextFormatting::None);
  }
  // The text, a space and the value.
  static std::string GetString(std::string_view key, std::string_view newVal,
                               TextFormatting formatting = TextFormatting::None);
  // The text with " " + each value appended in order.
  static std::string GetString(std::string_view key, const std::vector<std::string>& newVals,
                               TextFormatting formatting = TextFormatting::None);
  // Each oldVals[i] replaced by newVals[i] (empty old values are skipped), then the new values
  // that have no old one appended, each after a space.
  static std::string GetString(std::string_view key, const std::vector<std::string>& oldVals,
                               const std::vector<std::string>& newVals,
                               TextFormatting formatting = TextFormatting::None);
  static std::string InsertString(std::string_view text, std::string_view insert);

  // What screens show: "" until the configuration has loaded, then the validated text.
  static std::string GetValidatedString(std::string_view key);
  // The direction mark of the language in use, then the text in visual order (each line on its own).
  static std::string ValidateText(std::string_view text);
  // Puts the label in its own font or the built-in one, whichever draws the language, and shows its
  // text validated. No default font: the built-in "Arial.ttf".
  static void ValidateText(eng::Text& label, float defaultFontScale = 1, std::string_view defaultFont = {});
  static void ValidateText(eng::TextMesh& label, float defaultFontScale = 1,
                           std::string_view defaultFont = {});
  // Whether the font draws every character of the texts. Computed once per (font, language): later
  // calls answer from memory whatever texts they pass.
  static bool ValidateFont(std::string_view font, std::string_view language,
                           std::span<const std::string> texts);

  // 1 for a font not seen before (which is then remembered with 1).
  static float GetFontSpecificScale(std::string_view font);
  static void SetFontSpecificScale(std::string_view font, float scale);

  // Position in the language list; -1 when absent.
  static int GetLangIndex(std::string_view name);
  static int GetNativeLangIndex(std::string_view nativeName);
  // "" when absent.
  static std::string GetNatvieLangName(std::string_view name);

  static const std::string& usedLanguage();
  static void SetUsedLanguage(std::string language);
  static bool rightToLeft();
  static void SetRightToLeft(bool on);
  static bool isAsianLanguageSelected();
  static std::vector<std::string> SupportLanguages() { return LanguageData::LanguageColumns(); }
  // The language in use as the device-language value; none when it is not one.
  static std::optional<eng::SystemLanguage> usedLanguageSL();
  // The font every label is held to, when set (never in this build).
  static void SetForceFont(std::optional<std::string> font);

  // Forgets the table, the language, the font memory and the listeners (tests).
  static void ResetForTest();

 private:
  struct State;
  static State& state();
  static bool TableLoaded();
  static bool FontLacksLanguage(const std::string& font, const std::string& language);
  static const std::string& BuiltinFont();
  template <class Label>
  static void ValidateLabel(Label& label, float defaultFontScale, std::string_view defaultFont);
};
