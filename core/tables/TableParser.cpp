#include "core/tables/TableParser.h"

#include "Debuger/GameLog.h"
#include "core/tables/TableText.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Resources.h"

namespace {

// The built-in resource folder of grid tables.
constexpr std::string_view kResTables = "tables/";

constexpr std::string_view kTooFewLines = "表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：";
constexpr std::string_view kTableFailed = "表格文件行数错误：";

std::string Joined(std::string_view a, std::string_view b) {
  std::string text;
  text.reserve(a.size() + b.size());
  text += a;
  text += b;
  return text;
}

// Writes the failure to both logs; the GameLog line also carries the position and field name.
void LogBadCell(int line, int column, const TableField& field, std::string_view cell) {
  eng::Log::Error(Joined("FormatException: the text is not a valid ", field.typeName()) + ": \"" +
                  std::string(cell) + "\"");
  GameLog::Error("ParseError: Row={0} Column={1} Name={2} Want={3} Get={4}", line, column, field.name(),
                 field.typeName(), cell);
}

}  // namespace

void TableParser::LogNotLoaded(std::string_view label) {
  GameLog::Error(Joined(kTableFailed, label));
}

void TableParser::LogEmptyValue() {
  GameLog::Error("数据为空");
}

bool TableParser::Fill(std::string_view text, std::string_view label, const TableFieldSet& fields,
                       const RowSink& sink) {
  const std::vector<std::string_view> lines = TableText::SplitLines(text);
  if (lines.size() < 3) {
    GameLog::Error(Joined(kTooFewLines, label));
    return false;
  }

  std::vector<std::string_view> cells;
  TableText::SplitNonEmptyCells(lines[1], cells);
  std::vector<const TableField*> columns;
  columns.reserve(cells.size());
  // Find gives null for an unknown name; the entry stays so that later cells keep their column.
  for (std::string_view name : cells) columns.push_back(fields.Find(name));

  sink.reserve(sink.context, lines.size() - 2);
  for (size_t i = 2; i < lines.size(); ++i) {
    // The row is added before its cells are read, so a line of tabs only still yields a row of
    // defaults. The pointer is used only until the next add.
    void* row = sink.add(sink.context);
    TableText::SplitCells(lines[i], cells);
    // Cells beyond the named columns are ignored, and fields without a cell keep their defaults.
    const size_t count = std::min(cells.size(), columns.size());
    for (size_t k = 0; k < count; ++k) {
      const TableField* field = columns[k];
      if (!field || cells[k].empty()) continue;
      if (!field->Assign(row, cells[k])) {
        LogBadCell(static_cast<int>(i) + 1, static_cast<int>(k) + 1, *field, cells[k]);
        GameLog::Error(Joined(kTableFailed, label));
        return false;
      }
    }
  }
  return true;
}

std::vector<std::string> TableParser::ParseLine(std::string_view line) {
  std::vector<std::string_view> cells;
  TableText::SplitNonEmptyCells(line, cells);
  return {cells.begin(), cells.end()};
}

std::optional<StringGrid> TableParser::ParseTable(const std::string& name) {
  const std::string path = Joined(kResTables, name);
  if (!eng::Resources::Exists(path)) {
    GameLog::Error(Joined("无法加载表格文件：", name));
    return std::nullopt;
  }
  const std::string text = eng::Resources::LoadText(path);
  const std::vector<std::string_view> lines = TableText::SplitLines(text);
  // Two lines are enough here, because the field names themselves become row 0.
  if (lines.size() < 2) {
    GameLog::Error(Joined(kTableFailed, name));
    return std::nullopt;
  }
  std::vector<std::string_view> cells;
  TableText::SplitNonEmptyCells(lines[1], cells);
  StringGrid grid(static_cast<int>(cells.size()) + 1, static_cast<int>(lines.size()));
  // Row r holds line r + 2, so the last row stays empty: readers stop one before it.
  for (int row = 0; row + 1 < grid.rows(); ++row) {
    TableText::SplitNonEmptyCells(lines[row + 1], cells);
    // The spare column lets a line hold one cell more than there are names. With 3 names the grid
    // has 4 columns, so a line of 5 cells fails the table.
    if (static_cast<int>(cells.size()) > grid.columns()) {
      GameLog::Error(Joined(kTableFailed, name));
      return std::nullopt;
    }
    // Empty cells are already gone, so later ones move left: "a\t\tb" fills columns 0 and 1.
    for (size_t column = 0; column < cells.size(); ++column)
      grid.At(static_cast<int>(column), row) = TableCell::CollapseQuotes(cells[column]);
  }
  return grid;
}
