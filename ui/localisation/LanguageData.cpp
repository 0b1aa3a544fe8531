/*
 * Maps column names to the fields of a translation row. kColumns pairs each name with a member
 * pointer, and the lookup, the name lists and the table field declaration are driven by it, so a
 * new language needs a field and an entry there.
 */
#include "ui/localisation/LanguageData.h"

#include <array>

namespace {

// The member pointer is applied to a row with ->*, so one constant table serves whichever row is
// asked.
struct Column {
  std::string_view name;
  std::string LanguageData::*member;
};

// clang-format off
constexpr std::array<Column, 18> kColumns = {{
    {"Key", &LanguageData::Key},
    {"Arabic", &LanguageData::Arabic},
    {"ChineseSimplified", &LanguageData::ChineseSimplified},
    {"ChineseTraditional", &LanguageData::ChineseTraditional},
    {"English", &LanguageData::English},
    {"French", &LanguageData::French},
    {"German", &LanguageData::German},
    {"Indonesian", &LanguageData::Indonesian},
    {"Italian", &LanguageData::Italian},
    {"Japanese", &LanguageData::Japanese},
    {"Korean", &LanguageData::Korean},
    {"Portuguese", &LanguageData::Portuguese},
    {"Russian", &LanguageData::Russian},
    {"Spanish", &LanguageData::Spanish},
    {"Thai", &LanguageData::Thai},
    {"Vietnamese", &LanguageData::Vietnamese},
    {"Turkish", &LanguageData::Turkish},
    {"Hindi", &LanguageData::Hindi},
}};
// clang-format on

constexpr std::array<std::string_view, kColumns.size()> kColumnNames = [] {
  // Built at compile time into static storage, so the span that ColumnNames returns stays valid.
  std::array<std::string_view, kColumns.size()> names{};
  for (size_t i = 0; i < kColumns.size(); ++i) names[i] = kColumns[i].name;
  return names;
}();

}  // namespace

const std::string* LanguageData::GetValue(std::string_view column) const {
  for (const Column& c : kColumns)
    if (c.name == column) {
      const std::string& value = this->*c.member;
      // An empty cell counts as absent, so LoadDictionary leaves the key out and GetString can
      // fall back to English.
      return value.empty() ? nullptr : &value;
    }
  return nullptr;
}

std::span<const std::string_view> LanguageData::ColumnNames() {
  return kColumnNames;
}

std::vector<std::string> LanguageData::LanguageColumns() {
  std::vector<std::string> names;
  for (const Column& c : kColumns)
    if (c.name != kKeyColumn) names.emplace_back(c.name);
  return names;
}

void LanguageData::DeclareFields(TableFields<LanguageData>& f) {
  for (const Column& c : kColumns) f.Add(std::string(c.name), c.member);
}
