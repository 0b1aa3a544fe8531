/*
 * Cuts table text into lines and cells without copying, and reads files whole. The views point
 * into the text passed in, which must outlive them.
 */
#include "core/tables/TableText.h"

#include <fstream>
#include <sstream>

namespace TableText {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // The gap between '\r' and '\n' is an empty piece, so "\r\n" adds no line.
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      // The rest is always added: an empty line gives one empty cell, and "a\t" gives two cells.
      cells.push_back(line.substr(start));
      return;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

void SplitNonEmptyCells(std::string_view line, std::vector<std::string_view>& cells) {
  SplitCells(line, cells);
  std::erase_if(cells, [](std::string_view cell) { return cell.empty(); });
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  // An empty file sets a failure flag on out, not on in, so it still counts as read.
  out << in.rdbuf();
  text = out.str();
  return !in.bad();
}

}  // namespace TableText
