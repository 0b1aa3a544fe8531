#pragma once
// The one reader of the tab-separated table format: data tables, localisation rows, notes files.
//
//   line 1     captions for people, ignored
//   line 2     field names; empty names are dropped before counting, unknown names skipped
//   line 3...  one row each; empty cells kept, so cell k belongs to the k-th non-empty name
//
// Lines are cut at '\n' and '\r' and empty lines dropped; line numbers count the lines left. An
// empty cell leaves the field at its constructor default. A cell that does not convert fails the
// whole table: the caller gets no rows at all, never a partial table. Errors go to GameLog.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/ITableTextSource.h"
#include "core/tables/StringGrid.h"
#include "core/tables/TableFields.h"

template <class T>
using TableRows = std::shared_ptr<std::vector<T>>;

class TableParser {
 public:
  // The rows of the table text loaded under that name (ITableTextSource), or null.
  template <class T>
  static TableRows<T> Parse(const std::string& name);
  // The rows of a text given directly, or null.
  template <class T>
  static TableRows<T> ParseValue(std::string_view value);

  // The built-in resource "tables/" + name as a grid: [column, row], row r holding line r + 2,
  // (cells of line 2) + 1 columns and (number of lines) rows, empty cells dropped from every line.
  static std::optional<StringGrid> ParseTable(const std::string& name);
  // A line cut at tabs with empty cells dropped.
  static std::vector<std::string> ParseLine(std::string_view line);

  // Receives the rows of one parse; Add answers a fresh default row of the set's type.
  struct RowSink {
    void* context;
    void (*reserve)(void* context, size_t count);
    void* (*add)(void* context);
  };
  // Fills rows from the text; `label` names it in error lines. False after logging the error.
  static bool Fill(std::string_view text, std::string_view label, const TableFieldSet& fields,
                   const RowSink& sink);

 private:
  static void LogNotLoaded(std::string_view label);
  static void LogEmptyValue();

  template <class T>
  static TableRows<T> ParseText(std::string_view text, std::string_view label);
};

template <class T>
TableRows<T> TableParser::ParseText(std::string_view text, std::string_view label) {
  auto rows = std::make_shared<std::vector<T>>();
  const RowSink sink{
      rows.get(),
      [](void* context, size_t count) { static_cast<std::vector<T>*>(context)->reserve(count); },
      [](void* context) -> void* { return &static_cast<std::vector<T>*>(context)->emplace_back(); },
  };
  if (!Fill(text, label, TableFieldSet::Of<T>(), sink)) return nullptr;
  return rows;
}

template <class T>
TableRows<T> TableParser::Parse(const std::string& name) {
  const std::optional<std::string> text = ITableTextSource::Current().LoadText(name);
  if (!text) {
    LogNotLoaded(name);
    return nullptr;
  }
  return ParseText<T>(*text, name);
}

template <class T>
TableRows<T> TableParser::ParseValue(std::string_view value) {
  if (value.empty()) {
    LogEmptyValue();
    return nullptr;
  }
  return ParseText<T>(value, value);
}
