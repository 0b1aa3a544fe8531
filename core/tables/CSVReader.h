#pragma once
// A second grid reader, for comma- or tab-separated texts (the colour-theme files). Unlike the
// table reader it cuts lines at '\n' only, so a '\r' stays at the end of a line's last cell, and
// it keeps empty lines.
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/StringGrid.h"

class CSVReader {
 public:
  // [column, row]: (most cells of any non-empty line) + 1 columns and (number of lines) + 1 rows;
  // each "" in a cell becomes ".
  static StringGrid SplitCsvGrid(std::string_view csvText, bool useCommas);
  // With commas: cells separated by commas, a quoted cell may hold commas (its "" pairs are kept),
  // an empty cell between two commas is kept. Without: cut at tabs and commas, empty cells dropped.
  static std::vector<std::string> SplitCsvLine(std::string_view line, bool useCommas);
  // Logs the grid under the heading "Output:", one line per row, "|" between cells.
  static void DebugOutputGrid(const StringGrid& grid);
};
