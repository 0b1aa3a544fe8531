/*
 * Turns theme text into colour rows, going through a grid of cells line by line. Faults are logged
 * and never stop the reading, so one bad line does not cost the scene its other rows. Each row's
 * colours come from ParseColor, and the differences between neighbouring sets are worked out once
 * its colours are in.
 */
#include "gameplay/ColorReader.h"

#include <charconv>
#include <set>

#include "Debuger/GameLog.h"
#include "core/tables/CSVReader.h"

namespace {

constexpr float kByte = 255.0f;

std::optional<int> ParseHex(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The whole text must be consumed: "1G" would otherwise pass as 1.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void LogRowError(int line, const std::string& message) {
  GameLog::Error(std::to_string(line) + " Note Data Error " + message);
}

}  // namespace

std::optional<eng::Color> ColorReader::ParseColor(std::string cell) {
  std::erase(cell, '\r');
  if (cell.find("A-") != std::string::npos) {
    // "A-80" takes "80", which is 128, and gives black with alpha 128 / 255, about 0.502.
    const std::string_view alpha = std::string_view(cell).substr(cell.find('-') + 1);
    const auto byte = alpha.size() <= 2 ? ParseHex(alpha) : std::nullopt;
    if (!byte) return std::nullopt;
    return eng::Color{0, 0, 0, *byte / kByte};
  }
  // Only the first six characters count and anything after them is ignored. "FF8000" gives red 1,
  // green about 0.502 and blue 0.
  if (cell.size() < 6) return std::nullopt;
  const auto r = ParseHex(std::string_view(cell).substr(0, 2));
  const auto g = ParseHex(std::string_view(cell).substr(2, 2));
  const auto b = ParseHex(std::string_view(cell).substr(4, 2));
  if (!r || !g || !b) return std::nullopt;
  return eng::Color{*r / kByte, *g / kByte, *b / kByte, 1};
}

std::vector<ColorRow> ColorReader::Read(std::string_view text) {
  const StringGrid grid = CSVReader::SplitCsvGrid(text, false);
  std::vector<ColorRow> rows;
  std::set<std::string> names;
  // Starts at 1 to pass over the caption line.
  for (int line = 1; line < grid.rows(); ++line) {
    // A column beyond the grid reads as empty, so missing cells take the normal error path.
    auto cell = [&](int column) -> std::string { return column < grid.columns() ? grid.At(column, line) : ""; };
    if (cell(0).empty()) continue;
    ColorRow row;
    row.name = cell(0);
    if (names.count(row.name)) {
      LogRowError(line, "repeated row name " + row.name + "; the first row is kept");
      continue;
    }
    names.insert(row.name);
    row.property = cell(1);
    const std::optional<int> type = ParseInt(cell(2));
    if (row.property.empty() || !type) {
      LogRowError(line, "row " + row.name + " lacks its property or type");
    } else {
      row.type = *type;
      for (int set = 0; set < ColorRow::kSets; ++set) {
        const std::optional<eng::Color> color = ParseColor(cell(3 + set));
        if (!color) {
          LogRowError(line, "row " + row.name + " has no colour for set " + std::to_string(set));
          // Stops at the first bad colour because a colour's position in the list is its set
          // number; reading on would move set 2 into the place of set 1.
          break;
        }
        row.colorList.push_back(*color);
      }
    }
    // Written as set + 1 < size because size - 1 would wrap round on an empty list. Three colours
    // give two differences.
    for (size_t set = 0; set + 1 < row.colorList.size(); ++set) {
      const eng::Color& a = row.colorList[set];
      const eng::Color& b = row.colorList[set + 1];
      row.deltaColor.push_back({(b.r - a.r) / kChangeSteps, (b.g - a.g) / kChangeSteps, (b.b - a.b) / kChangeSteps,
                                (b.a - a.a) / kChangeSteps});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
