#pragma once
// Checks table texts against their row types with the reader's own conversion rules, and more
// strictly than the reader: names it would skip, empty names that shift columns, text in columns
// it cannot fill, cells past the named columns and decimals written with commas are problems.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/TableFields.h"

struct TableProblem {
  std::string file;  // relative to the content folder
  int row = 0;       // line of the file, from 1; 0 for the whole file
  int column = 0;    // tab-separated position in the line, from 1; 0 for the whole line
  std::string message;

  // "Tables/SkinData.txt: row 5, column 3: ..."
  std::string ToString() const;
};

struct TableLintReport {
  std::vector<TableProblem> problems;
  // Worth knowing, but the content still works (a song whose chart has not been made yet).
  std::vector<TableProblem> warnings;
};

class TableLint {
 public:
  static std::vector<TableProblem> CheckText(std::string_view file, std::string_view text,
                                             const TableFieldSet& fields);
  // Every .txt under <content>/Tables and <content>/Notes, and, when the content has a Resources
  // folder, the resource names they and the templates use (ResourceNameLint).
  static TableLintReport CheckContent(const std::filesystem::path& contentFolder);
};
