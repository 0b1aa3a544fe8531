#include "core/tables/CSVReader.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "core/tables/TableCell.h"

namespace {

bool IsLineSeparator(char c) {
  return c == ',' || c == '\r' || c == '\n';
}

// The quoted alternative: '"', then one or more of (a character other than '"' | '""'), then '"',
// taking the longest run that is still followed by a closing '"'. Answers the end of the match
// (after the closing quote) and the text inside, or npos.
size_t MatchQuoted(std::string_view line, size_t at, std::string_view& inner) {
  if (at >= line.size() || line[at] != '"') return std::string_view::npos;
  std::vector<size_t> tokenEnds;
  size_t i = at + 1;
  while (i < line.size()) {
    if (line[i] != '"') {
      ++i;
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      i += 2;
    } else {
      break;
    }
    tokenEnds.push_back(i);
  }
  // Give tokens back until a closing quote follows.
  for (size_t n = tokenEnds.size(); n > 0; --n) {
    const size_t end = tokenEnds[n - 1];
    if (end < line.size() && line[end] == '"') {
      inner = line.substr(at + 1, end - at - 1);
      return end + 1;
    }
  }
  return std::string_view::npos;
}

// Cells of a comma-separated line, as a scan with the alternatives: empty before a separator |
// quoted | a run without separators; each optionally followed by one comma. An empty match
// moves the scan on by one character.
std::vector<std::string> SplitWithCommas(std::string_view line) {
  std::vector<std::string> cells;
  size_t at = 0;
  while (at < line.size()) {
    size_t end;
    std::string_view cell;
    if (IsLineSeparator(line[at])) {
      end = at;
    } else if (size_t quoted = MatchQuoted(line, at, cell); quoted != std::string_view::npos) {
      end = quoted;
    } else {
      end = at;
      while (end < line.size() && !IsLineSeparator(line[end])) ++end;
      cell = line.substr(at, end - at);
    }
    if (end < line.size() && line[end] == ',') ++end;
    cells.emplace_back(cell);
    at = end > at ? end : at + 1;
  }
  return cells;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line, bool useCommas) {
  if (useCommas) return SplitWithCommas(line);
  std::vector<std::string> cells;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find_first_of("\t,", start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) cells.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return cells;
}

StringGrid CSVReader::SplitCsvGrid(std::string_view csvText, bool useCommas) {
  std::vector<std::vector<std::string>> lines;
  size_t start = 0;
  while (true) {
    const size_t end = csvText.find('\n', start);
    lines.push_back(
        SplitCsvLine(csvText.substr(start, end == std::string_view::npos ? end : end - start), useCommas));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  size_t width = 0;
  for (const auto& cells : lines) width = std::max(width, cells.size());
  StringGrid grid(static_cast<int>(width) + 1, static_cast<int>(lines.size()) + 1);
  for (size_t row = 0; row < lines.size(); ++row)
    for (size_t column = 0; column < lines[row].size(); ++column)
      grid.At(static_cast<int>(column), static_cast<int>(row)) =
          TableCell::CollapseQuotes(lines[row][column]);
  return grid;
}

void CSVReader::DebugOutputGrid(const StringGrid& grid) {
  std::string text = "Output:";
  for (int row = 0; row < grid.rows(); ++row) {
    text += '\n';
    for (int column = 0; column < grid.columns(); ++column) {
      text += grid.At(column, row);
      text += '|';
    }
  }
  GameLog::Debug(text);
}
