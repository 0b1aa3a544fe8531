#pragma once
// Lines and cells of the tab-separated table format.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace TableText {

// Cut at every '\n' and '\r'; empty lines dropped (a line of tabs only is kept).
std::vector<std::string_view> SplitLines(std::string_view text);
// Cut at tabs, empty cells kept: "a\t\tb" is three cells.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells);
// Cut at tabs, empty cells dropped: the form of the field-name line.
void SplitNonEmptyCells(std::string_view line, std::vector<std::string_view>& cells);
// The whole file as it is on disk; false when it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& text);

}  // namespace TableText
