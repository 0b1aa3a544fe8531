/*
 * Holds the language in use and answers for its texts, its direction and the fonts that can draw
 * it. The translation table is loaded once the configuration is finished; Init then picks the
 * saved or device language, and UseLanguage builds that language's dictionary, saves the choice
 * and raises the two change events. GetString reads the current dictionary, then the English one.
 * ValidateText puts text in display order and, for a label, first moves it between its own font
 * and a fallback. The methods share one State object, reached through state().
 */
#include "ui/localisation/LanguageManager.h"

#include <algorithm>
#include <type_traits>

#include "Debuger/GameLog.h"
#include "core/RecordKey.h"
#include "core/tables/ConfigState.h"
#include "core/tables/ITableTextSource.h"
#include "engine/device/SystemLocale.h"
#include "engine/store/Prefs.h"
#include "engine/text/Bidi.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFonts.h"
#include "engine/ui/TextMesh.h"
#include "ui/localisation/LocalizationText.h"
#include "ui/localisation/SystemLanguageName.h"
#include "ui/localisation/TextCase.h"

struct LanguageManager::State {
  TableRows<LanguageData> AllLanguageText;
  std::shared_ptr<const Dictionary> dict;
  std::shared_ptr<const Dictionary> defaultDict;
  std::string usedLanguage = std::string(kDefaultLanguage);
  bool initiated = false;
  bool rightToLeft = false;
  bool isAsianLanguageSelected = false;

  std::map<std::string, float, std::less<>> fontSpecificScales;
  std::map<uint64_t, std::string> customFonts;
  std::map<uint64_t, float> customLineSpacings;
  std::map<FontLanguagePair, bool> fontOverride;  // true: the font lacks a character
  std::optional<std::string> ForceFont;
};

// Built on first use, so the order in which other files' statics start does not matter. The object
// stays in place, so a State& remains valid across calls.
LanguageManager::State& LanguageManager::state() {
  static State s;
  return s;
}

void LanguageManager::ResetForTest() {
  state() = State{};
  LanguageWillChange.RemoveAllListeners();
  LanguageChanged.RemoveAllListeners();
}

// ---- table and dictionaries ----

bool LanguageManager::TableLoaded() {
  State& s = state();
  if (s.AllLanguageText) return true;
  // The resource manager serves its cached copy once start-up has loaded the configuration
  // texts; reading before would keep the shipped copy for good, even when a newer one arrives.
  if (!ConfigState::isConfigFinish) return false;
  const std::optional<std::string> text = ITableTextSource::Current().LoadText(std::string(kLanguagePath));
  // A failed load is not remembered, so the next call tries again.
  if (!text) return false;
  s.AllLanguageText = TableParser::ParseValue<LanguageData>(*text);
  return s.AllLanguageText != nullptr;
}

// Null both when the table is not loaded and when no keyed row has a text in the column, which is
// how UseLanguage recognises a language it cannot show.
std::shared_ptr<const LanguageManager::Dictionary> LanguageManager::LoadDictionary(std::string_view column) {
  if (!TableLoaded()) return nullptr;
  auto dictionary = std::make_shared<Dictionary>();
  for (const LanguageData& row : *state().AllLanguageText) {
    const std::string* value = row.GetValue(column);
    // A row without a key cannot be asked for; a repeated key keeps its last text.
    if (value && !row.GetKey().empty()) (*dictionary)[row.GetKey()] = *value;
  }
  if (dictionary->empty()) return nullptr;
  return dictionary;
}

// Changes the texts alone: the language name, direction, saved choice and events are left as they
// are.
void LanguageManager::UseDictionary(std::shared_ptr<const Dictionary> dictionary) {
  state().dict = std::move(dictionary);
}

// ---- the language in use ----

void LanguageManager::Init() {
  State& s = state();
  if (s.initiated) return;
  // Initialising without the table would leave English missing for good and let the fallback
  // overwrite the saved choice, so it waits for the table.
  if (!TableLoaded()) return;
  // Set before UseLanguage, which calls Init again; the nested call then returns at once instead
  // of recursing without end.
  s.initiated = true;
  s.defaultDict = LoadDictionary(kDefaultLanguage);
  eng::Store& prefs = eng::Prefs::Current();
  if (prefs.HasKey(RecordKey::UsedLanguage_DataName)) {
    const std::string saved = prefs.GetString(RecordKey::UsedLanguage_DataName, "");
    UseLanguage(saved);
    GameLog::Info("Use prefs language: " + saved);
  } else {
    const eng::SystemLanguage device = eng::SystemLocale::Language();
    UseLanguage(device);
    GameLog::Info("Use system language: " + std::string(eng::ToString(device)));
  }
}

void LanguageManager::UseLanguage(eng::SystemLanguage language) {
  UseLanguage(eng::ToString(language));
}

void LanguageManager::UseLanguage(std::string_view requested) {
  std::string language(requested);
  // Codes are matched in upper case, so either case works; a name that is no code passes through
  // unchanged.
  const auto& codes = IsoCodeToLanguageName();
  if (const auto code = codes.find(TextCase::ToUpperInvariant(language)); code != codes.end())
    language = code->second;
  // On the first call Init applies the saved or device language with its own events, and the
  // requested one follows on top.
  Init();
  State& s = state();
  if (!s.initiated) {
    GameLog::Warn("[LanguageManager] the translation table is not loaded yet; " + language +
                  " is not applied");
    return;
  }

  std::shared_ptr<const Dictionary> found = LoadDictionary(language);
  // The table has no Chinese column, so a device that reports plain Chinese gets the simplified
  // texts.
  if (!found && language == "Chinese") {
    found = LoadDictionary("ChineseSimplified");
    language = "ChineseSimplified";
  }
  // A language without texts becomes English throughout: Dutch has no column, so found is null,
  // the direction is left to right and "English" is what gets saved.
  s.dict = found ? found : s.defaultDict;
  s.rightToLeft = found && (language == "Arabic" || language == "Hebrew");
  s.usedLanguage = found ? language : std::string(kDefaultLanguage);
  s.isAsianLanguageSelected =
      std::find(asianLanguages.begin(), asianLanguages.end(), s.usedLanguage) != asianLanguages.end();
  eng::Prefs::Current().SetString(RecordKey::UsedLanguage_DataName, s.usedLanguage);
  // Labels lay out with the fallback fonts of the language they show.
  eng::TextFonts::SetLanguage(s.usedLanguage);

  // A copy, because a listener may switch the language again and change the stored name between
  // the two events.
  const std::string used = s.usedLanguage;
  // The state has already switched here, so listeners of both events read the new language.
  LanguageWillChange.Invoke(used);
  LanguageChanged.Invoke(used);
  LocalizationText::RefreshSizeForAllGroups();
}

// Reading can trigger Init, and with it the change events; until the table is there the stored
// name, at first the default, comes back.
const std::string& LanguageManager::usedLanguage() {
  Init();
  return state().usedLanguage;
}

void LanguageManager::SetUsedLanguage(std::string language) {
  state().usedLanguage = std::move(language);
}

bool LanguageManager::rightToLeft() {
  return state().rightToLeft;
}

void LanguageManager::SetRightToLeft(bool on) {
  state().rightToLeft = on;
}

bool LanguageManager::isAsianLanguageSelected() {
  return state().isAsianLanguageSelected;
}

std::optional<eng::SystemLanguage> LanguageManager::usedLanguageSL() {
  return ParseSystemLanguage(usedLanguage());
}

// ---- lookup ----

namespace {

const std::string* Find(const std::shared_ptr<const LanguageManager::Dictionary>& dictionary,
                        std::string_view key) {
  if (!dictionary) return nullptr;
  const auto it = dictionary->find(key);
  return it == dictionary->end() ? nullptr : &it->second;
}

void ReplaceAll(std::string& text, std::string_view oldValue, std::string_view newValue) {
  // An empty old value matches everywhere and would never end.
  if (oldValue.empty()) return;
  // The search resumes after the inserted text, so a new value that contains the old one is not
  // replaced again: "x" to "xx" turns "axb" into "axxb" and goes on at index 3.
  for (size_t at = text.find(oldValue); at != std::string::npos;
       at = text.find(oldValue, at + newValue.size()))
    text.replace(at, oldValue.size(), newValue);
}

}  // namespace

// Falls back from the language in use to English. An empty text counts as missing at each step,
// and formatting is applied to the text found.
std::string LanguageManager::GetString(std::string_view key, TextFormatting formatting) {
  Init();
  const State& s = state();
  std::string text;
  if (const std::string* own = Find(s.dict, key)) text = *own;
  if (text.empty())
    if (const std::string* english = Find(s.defaultDict, key)) text = *english;
  switch (formatting) {
    case TextFormatting::ForceLowerCase:
      return text.empty() ? std::string(key) : TextCase::ToLowerInvariant(text);
    case TextFormatting::ForceUpperCase:
      return text.empty() ? std::string(key) : TextCase::ToUpperInvariant(text);
    case TextFormatting::ForceTileCase:
      return TextCase::ToTitleCaseInvariant(TextCase::ToLowerInvariant(text));
    case TextFormatting::None:
      break;
  }
  return text.empty() ? std::string(key) : text;
}

std::string LanguageManager::GetString(std::string_view key, std::string_view newVal,
                                       TextFormatting formatting) {
  return InsertString(GetString(key, formatting), newVal);
}

std::string LanguageManager::GetString(std::string_view key, const std::vector<std::string>& newVals,
                                       TextFormatting formatting) {
  std::string text = GetString(key, formatting);
  for (const std::string& value : newVals) text = InsertString(text, value);
  return text;
}

// Replaces pairwise, then appends the new values left over; old values left over are ignored. "Win
// {0}" with old "{0}" and new "5", "gold" gives "Win 5 gold".
std::string LanguageManager::GetString(std::string_view key, const std::vector<std::string>& oldVals,
                                       const std::vector<std::string>& newVals, TextFormatting formatting) {
  // Formatting comes first, so the old values must match the text in its changed case.
  std::string text = GetString(key, formatting);
  const size_t paired = std::min(oldVals.size(), newVals.size());
  for (size_t i = 0; i < paired; ++i) ReplaceAll(text, oldVals[i], newVals[i]);
  for (size_t i = oldVals.size(); i < newVals.size(); ++i) text = InsertString(text, newVals[i]);
  return text;
}

std::string LanguageManager::InsertString(std::string_view text, std::string_view insert) {
  std::string out(text);
  out += ' ';
  out += insert;
  return out;
}

std::string LanguageManager::GetValidatedString(std::string_view key) {
  if (!ConfigState::isConfigFinish) return {};
  return ValidateText(GetString(key, TextFormatting::None));
}

// The mark in front and the base direction follow the same flag, so they agree even for a text
// with no letters to show its direction, such as "123".
std::string LanguageManager::ValidateText(std::string_view text) {
  const bool rtl = state().rightToLeft;
  std::string marked;
  eng::AppendUtf8(marked, rtl ? kRightToLeftMark : kLeftToRightMark);
  marked += text;
  return eng::LogicalToVisualLines(marked,
                                   rtl ? eng::BaseDirection::RightToLeft : eng::BaseDirection::LeftToRight);
}

// ---- language list ----

namespace {

// Gives -1 when the name is absent, so callers must test before indexing.
template <class Names>
int IndexOf(const Names& names, std::string_view name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

int LanguageManager::GetLangIndex(std::string_view name) {
  return IndexOf(languageNames, name);
}

int LanguageManager::GetNativeLangIndex(std::string_view nativeName) {
  return IndexOf(languageNativeNames, nativeName);
}

std::string LanguageManager::GetNatvieLangName(std::string_view name) {
  const int index = GetLangIndex(name);
  return index < 0 ? std::string() : std::string(languageNativeNames[index]);
}

// ---- fonts ----
namespace {

// Characters that every font is taken to draw: tables use them in all languages, and a font that
// lacks them still shows the rest of the text.
bool IsExempt(char32_t c) {
  return c == U'\u2019' || c == U'\u200B' || c == U'\u00A0';
}

// A label's own text may also hold its line breaks and the direction marks of an earlier
// validation, which no font draws.
bool IsLayoutCharacter(char32_t c) {
  return c == U'\n' || c == U'\r' || c == LanguageManager::kLeftToRightMark ||
         c == LanguageManager::kRightToLeftMark;
}

std::shared_ptr<eng::Font> LoadFont(std::string_view name) {
  return eng::TextFonts::Library().Load(name);
}

// Whether the font draws every character of the text that counts.
bool DrawsAll(const eng::Font* font, std::string_view text, bool layoutToo) {
  // A font that failed to load is null and fails at the first character that counts; text with no
  // such character passes without a font.
  for (char32_t c : eng::Utf8ToUtf32(text)) {
    if (IsExempt(c) || (layoutToo && IsLayoutCharacter(c))) continue;
    if (!font || !font->HasCharacter(c)) return false;
  }
  return true;
}

template <class Texts>
bool LacksAny(std::string_view fontName, const Texts& texts) {
  const std::shared_ptr<eng::Font> font = LoadFont(fontName);
  for (const std::string& text : texts)
    if (!DrawsAll(font.get(), text, false)) return true;
  return false;
}

// Presents the dictionary's values as a range of strings, so LacksAny can walk a dictionary or a
// list alike. It holds a reference, so the dictionary must outlive it.
struct DictionaryTexts {
  const LanguageManager::Dictionary& dictionary;
  struct Iterator {
    LanguageManager::Dictionary::const_iterator it;
    const std::string& operator*() const { return it->second; }
    Iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it != other.it; }
  };
  Iterator begin() const { return {dictionary.begin()}; }
  Iterator end() const { return {dictionary.end()}; }
};

}  // namespace

const std::string& LanguageManager::BuiltinFont() {
  static const std::string name(eng::FontLibrary::kBuiltinFontName);
  return name;
}

// The answer is remembered per font and language, not per text: the first non-empty list checked
// for a pair decides later calls, in FontLacksLanguage too, as both share the memory. The map
// stores "lacks", hence the negation.
bool LanguageManager::ValidateFont(std::string_view font, std::string_view language,
                                   std::span<const std::string> texts) {
  if (texts.empty()) return true;
  FontLanguagePair key{std::string(font), std::string(language)};
  auto& memory = state().fontOverride;
  auto it = memory.find(key);
  if (it == memory.end()) it = memory.emplace(std::move(key), LacksAny(font, texts)).first;
  return !it->second;
}

// Scans the dictionary in use, so language must name that same language; it serves only as the
// key. Without a dictionary it answers false and remembers nothing, leaving the real check for
// later.
bool LanguageManager::FontLacksLanguage(const std::string& font, const std::string& language) {
  const std::shared_ptr<const Dictionary> dictionary = state().dict;
  if (!dictionary || dictionary->empty()) return false;
  FontLanguagePair key{font, language};
  auto& memory = state().fontOverride;
  auto it = memory.find(key);
  if (it == memory.end())
    it = memory.emplace(std::move(key), LacksAny(font, DictionaryTexts{*dictionary})).first;
  return it->second;
}

float LanguageManager::GetFontSpecificScale(std::string_view font) {
  auto& scales = state().fontSpecificScales;
  auto it = scales.find(font);
  if (it == scales.end()) it = scales.emplace(std::string(font), 1.0f).first;
  return it->second;
}

void LanguageManager::SetFontSpecificScale(std::string_view font, float scale) {
  // ValidateLabel divides by this scale, so 0 must not get in.
  if (scale <= 0) {
    GameLog::Error("[LanguageManager] a font scale must be above 0, not {0}: {1}", scale, font);
    return;
  }
  state().fontSpecificScales[std::string(font)] = scale;
}

// Takes effect as each UI text is next validated; an empty optional lets labels return to their
// own fonts.
void LanguageManager::SetForceFont(std::optional<std::string> font) {
  state().ForceFont = std::move(font);
}

namespace {

void UseOwnFont(eng::Text& label, const std::string& font, float ratio, float spacing) {
  label.SetFont(font);
  // The cast drops the fraction: ratio 1.5 on size 15 gives 22.5, stored as 22.
  label.SetFontSize(static_cast<int>(ratio * static_cast<float>(label.fontSize())));
  label.SetLineSpacing(spacing);
}

void UseOwnFont(eng::TextMesh& label, const std::string& font, float ratio, float spacing) {
  label.SetFont(font);
  label.SetCharacterSize(ratio * label.characterSize());
  label.SetLineSpacing(spacing);
}

void UseDefaultFont(eng::Text& label, const std::string& font, float ratio) {
  label.SetFont(font);
  label.SetFontSize(static_cast<int>(static_cast<float>(label.fontSize()) * ratio));
  label.SetLineSpacing(1);
}

// The mesh keeps its font size: here a size belongs to the label, not to its font.
void UseDefaultFont(eng::TextMesh& label, const std::string& font, float ratio) {
  label.SetFont(font);
  label.SetCharacterSize(label.characterSize() * ratio);
  label.SetLineSpacing(1);
}

}  // namespace

// Uses the label's own font when it can draw both the language and the label's present text, and
// the fallback otherwise. Size follows the font: with own scale 2 and default scale 1, size 40
// becomes 20 on the fallback and 40 again on the way back.
template <class Label>
void LanguageManager::ValidateLabel(Label& label, float defaultFontScale, std::string_view defaultFont) {
  State& s = state();
  const std::string fallback = defaultFont.empty() ? BuiltinFont() : std::string(defaultFont);
  // A scale of 0 would put every size at infinity; the labels pass 1.
  const float defaultScale = defaultFontScale > 0 ? defaultFontScale : 1.0f;

  const uint64_t id = label.GetInstanceID();
  // Recorded on the first visit only; on a later one the label may already wear the fallback,
  // which would then pass for its own font.
  if (!s.customFonts.contains(id)) {
    s.customFonts[id] = label.font();
    s.customLineSpacings[id] = label.lineSpacing();
  }
  std::string own = s.customFonts[id];
  // A forced font stands in for the own font of UI texts, while meshes keep theirs.
  if constexpr (std::is_same_v<Label, eng::Text>)
    if (s.ForceFont) own = *s.ForceFont;
  const float scale = GetFontSpecificScale(own);

  // The remembered language check comes first and can spare the second; the label's text is
  // checked as well because it may hold characters the table does not.
  const bool ok =
      !FontLacksLanguage(own, usedLanguage()) && DrawsAll(LoadFont(own).get(), label.text(), true);
  // Changing only when the font differs keeps repeated validation from multiplying the size again.
  if (ok && label.font() != own) {
    UseOwnFont(label, own, scale / defaultScale, s.customLineSpacings[id]);
  } else if (!ok && label.font() != fallback) {
    UseDefaultFont(label, fallback, defaultScale / scale);
  }
  label.SetText(ValidateText(label.text()));
}

void LanguageManager::ValidateText(eng::Text& label, float defaultFontScale, std::string_view defaultFont) {
  ValidateLabel(label, defaultFontScale, defaultFont);
}

void LanguageManager::ValidateText(eng::TextMesh& label, float defaultFontScale,
                                   std::string_view defaultFont) {
  ValidateLabel(label, defaultFontScale, defaultFont);
}
