#pragma once
// The older table-based translator, kept with no caller: the built-in grid "tables/Languages" holds
// one row per language (its name, its display name, then a text per key column) and one row of keys.
// The live translator is LanguageManager.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/tables/TableFields.h"
#include "core/tables/TableParser.h"
#include "core/tables/TableText.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Signal.h"

class LanguagesManager : public Singleton<LanguagesManager> {
 public:
  using LanguageChangeHandler = eng::Signal<>;
  static constexpr std::string_view kTablesFolder = "tables/";

  LanguagesManager();
  ~LanguagesManager() override;

  // Key -> text of the chosen language; none before a table was read.
  std::optional<std::map<std::string, std::string, std::less<>>> localizedText;
  std::vector<std::string> supportedList;
  std::vector<std::string> supportedListShow;
  std::string defaultLanguage = "English";
  std::string defaultKey = "Key";
  LanguageChangeHandler OnLanguageChange;

  static std::string TableName() { return "Languages"; }
  void InitLanguage() { Initialize(TableName(), ""); }
  // No langID: the stored "Language" choice (DataManager), which falls back to the device.
  void Initialize(const std::string& name, std::string_view langID);

  // The text; without a table the key; an unknown key with its "_" shown as spaces.
  std::string Name(std::string_view key) const;
  // The text as a composite format over the values ("{0}"). A text that is not a valid format is
  // shown as it is, with an error line.
  std::string Name(std::string_view key, std::span<const eng::FormatArg> datas) const;
  std::string GetItem(std::string_view key) const { return Name(key); }
  std::map<std::string, std::string, std::less<>> GetAllItem() const;
  const std::vector<std::string>& SupportedList() const { return supportedList; }
  eng::ListenerId AddLanguageChangeHandler(std::function<void()> handler) {
    return OnLanguageChange.AddListener(std::move(handler));
  }
  void RemoveLanguageChangeHandler(eng::ListenerId id) { OnLanguageChange.RemoveListener(id); }

  // The text-table reader over the built-in tables folder, with the reader's rules and messages.
  template <class T>
  static TableRows<T> Parse(const std::string& name);
  // The fields named by a field-name line, by position; null where a name is not a field of T.
  template <class T>
  static std::vector<const TableField*> GetPropertyInfos(std::string_view line);
  // A row from line `index` (0-based among the lines); false, with the cell's error line, when a
  // cell does not convert.
  template <class T>
  static bool ParseObject(std::span<const std::string_view> lines, size_t index,
                          const std::vector<const TableField*>& columns, T& row);
  static bool ParsePropertyValue(void* row, const TableField& field, std::string_view text) {
    return field.Assign(row, text);
  }

 private:
  static void LogCellError(size_t row, size_t column, const TableField& field, std::string_view cell);
  static void LogMissing(const std::string& name);
};

template <class T>
TableRows<T> LanguagesManager::Parse(const std::string& name) {
  const std::string path = std::string(kTablesFolder) + name;
  if (!eng::Resources::Exists(path)) {
    LogMissing(name);
    return nullptr;
  }
  const std::string text = eng::Resources::LoadText(path);
  auto rows = std::make_shared<std::vector<T>>();
  const TableParser::RowSink sink{
      rows.get(),
      [](void* context, size_t count) { static_cast<std::vector<T>*>(context)->reserve(count); },
      [](void* context) -> void* { return &static_cast<std::vector<T>*>(context)->emplace_back(); },
  };
  if (!TableParser::Fill(text, name, TableFieldSet::Of<T>(), sink)) return nullptr;
  return rows;
}

template <class T>
std::vector<const TableField*> LanguagesManager::GetPropertyInfos(std::string_view line) {
  std::vector<std::string_view> names;
  TableText::SplitNonEmptyCells(line, names);
  std::vector<const TableField*> fields;
  for (std::string_view field : names) fields.push_back(TableFieldSet::Of<T>().Find(field));
  return fields;
}

template <class T>
bool LanguagesManager::ParseObject(std::span<const std::string_view> lines, size_t index,
                                   const std::vector<const TableField*>& columns, T& row) {
  if (index >= lines.size()) return false;
  std::vector<std::string_view> cells;
  TableText::SplitCells(lines[index], cells);
  for (size_t k = 0; k < cells.size() && k < columns.size(); ++k) {
    if (!columns[k] || cells[k].empty()) continue;
    if (!ParsePropertyValue(&row, *columns[k], cells[k])) {
      LogCellError(index + 1, k + 1, *columns[k], cells[k]);
      return false;
    }
  }
  return true;
}
