#pragma once
// One row of the translation table "Translator/Languages.txt": a key and its text in each of the
// seventeen interface languages, each column named after its language.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/TableFields.h"

class LanguageData {
 public:
  static constexpr std::string_view kRowName = "LanguageData";
  static constexpr std::string_view kKeyColumn = "Key";

  std::string Key;
  std::string Arabic;
  std::string ChineseSimplified;
  std::string ChineseTraditional;
  std::string English;
  std::string French;
  std::string German;
  std::string Indonesian;
  std::string Italian;
  std::string Japanese;
  std::string Korean;
  std::string Portuguese;
  std::string Russian;
  std::string Spanish;
  std::string Thai;
  std::string Vietnamese;
  std::string Turkish;
  std::string Hindi;

  // The text of a column ("Key" included); null when the column is unknown or its cell was empty.
  const std::string* GetValue(std::string_view column) const;
  // Whether the row has a text in that column.
  bool HasLanguage(std::string_view column) const { return GetValue(column) != nullptr; }
  const std::string& GetKey() const { return Key; }

  // Every column name, "Key" first, in declaration order.
  static std::span<const std::string_view> ColumnNames();
  // The language columns alone.
  static std::vector<std::string> LanguageColumns();

  static void DeclareFields(TableFields<LanguageData>& f);
};
