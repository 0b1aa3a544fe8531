/*
 * Turns a grid of translations into a key-to-text map for one language and answers lookups from
 * that map. Initialize has to succeed before anything is translated; a later successful call
 * replaces the map and both language lists and then tells the listeners, while a failed read
 * leaves the old ones in place. Lookups with values first fetch the plain text and then format it,
 * so both forms share the same fallbacks.
 */
#include "ui/localisation/LanguagesManager.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "core/DataManager.h"
#include "engine/text/Bidi.h"
#include "ui/localisation/MessageDispatcher.h"

namespace {

constexpr int kNameCell = 0;
constexpr int kDisplayNameCell = 1;

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one matches at every
// position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Arabic is joined here but stays in logical order: texts are still format strings, and a
// reordering would mirror the braces of their placeholders.
std::string ForDisplay(std::string text, bool arabic) {
  // Cells spell a line break as a backslash and an n; it becomes a real one before any joining.
  ReplaceAll(text, "\\n", "\n");
  if (arabic) text = eng::ArabicShaping(text);
  return text;
}

}  // namespace

LanguagesManager::LanguagesManager() {
  GameLog::Debug("Language Manager Construct");
}

LanguagesManager::~LanguagesManager() {
  // The function installed by Initialize reaches the list through Instance(), so it must not
  // outlive the manager.
  DataManager::supportedLanguages = nullptr;
}

void LanguagesManager::Initialize(const std::string& name, std::string_view langID) {
  const std::optional<StringGrid> grid = TableParser::ParseTable(name);
  if (!grid) return;  // the reader has logged why

  supportedList.clear();
  supportedListShow.clear();
  const int rows = grid->rows() - 1;  // the grid's last row is always empty
  const int columns = grid->columns() - 1;
  int keyRow = -1;
  for (int row = 0; row < rows; ++row) {
    const std::string language = Trimmed(grid->At(kNameCell, row));
    if (language == defaultKey) {
      keyRow = row;
      continue;
    }
    supportedList.push_back(language);
    supportedListShow.push_back(grid->At(kDisplayNameCell, row));
  }
  // The stored choice falls back to the device language when the list supports it.
  DataManager::supportedLanguages = [] { return &LanguagesManager::Instance()->supportedList; };

  // Asked only now because the device fallback inside Language() depends on the list filled above.
  const std::string language = langID.empty() ? DataManager::Language() : std::string(langID);
  const auto listed = std::find(supportedList.begin(), supportedList.end(), language);
  // The map exists from here on even when the language is not listed, so lookups then show keys
  // with spaces for "_" instead of the raw key.
  localizedText.emplace();
  if (listed != supportedList.end() && keyRow >= 0) {
    // The list leaves out the key row, so this relies on that row standing first in the grid: list
    // index 0 is then grid row 1.
    const int languageRow = static_cast<int>(listed - supportedList.begin()) + 1;
    for (int column = kDisplayNameCell; column < columns; ++column) {
      const std::string& key = grid->At(column, keyRow);
      if (key.empty()) continue;
      (*localizedText)[key] = ForDisplay(grid->At(column, languageRow), language == "Arabic");
    }
  }

  if (OnLanguageChange.listenerCount() > 0) {
    OnLanguageChange.Invoke();
    MessageDispatcher::Instance()->SendMessage(EMessageType::LanguagleChangeUI);
  }
}

std::string LanguagesManager::Name(std::string_view key) const {
  if (!localizedText) return std::string(key);
  if (const auto it = localizedText->find(key); it != localizedText->end()) return it->second;
  std::string shown(key);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

std::string LanguagesManager::Name(std::string_view key, std::span<const eng::FormatArg> datas) const {
  std::string format = Name(key);
  if (DataManager::Language() == "Arabic") {
    // Arabic texts can carry their placeholders with Arabic-Indic digits, which are turned back
    // here for the formatter; this covers the first two placeholders.
    ReplaceAll(format, "{\u0660}", "{0}");
    ReplaceAll(format, "{\u0661}", "{1}");
  }
  std::string formatted;
  if (eng::Culture::TryFormat(format, datas, formatted)) return formatted;
  GameLog::Error("[LanguagesManager] not a valid format text for " + std::string(key) + ": " + format);
  return format;
}

std::map<std::string, std::string, std::less<>> LanguagesManager::GetAllItem() const {
  return localizedText ? *localizedText : std::map<std::string, std::string, std::less<>>{};
}

// Row and column arrive counted from 1, since ParseObject adds one to both of its indexes.
void LanguagesManager::LogCellError(size_t row, size_t column, const TableField& field,
                                    std::string_view cell) {
  GameLog::Error("ParseError: Row={0} Column={1} Name={2} Want={3} Get={4}", row, column, field.name(),
                 field.typeName(), cell);
}

void LanguagesManager::LogMissing(const std::string& name) {
  GameLog::Error("无法加载表格文件：" + name);
}
