/*
 * Reads table files line by line and cell by cell and collects what is wrong with them as
 * TableProblem values rather than stopping at the first fault. CheckContent gathers the files,
 * finds the row type of each and passes the text through CheckText to a one-use FileCheck, which
 * resolves the field names before it looks at the rows. Song tables without problems are then
 * parsed for real, to learn which notes files they need. Those files are looked up last, and a
 * missing one becomes a warning, not a problem.
 */
#include "core/tables/TableLint.h"

#include <algorithm>
#include <map>

#include "core/tables/ResourceNameLint.h"
#include "core/tables/SongData.h"
#include "core/tables/TableCatalogue.h"
#include "core/tables/TableParser.h"
#include "core/tables/TableText.h"

namespace fs = std::filesystem;

namespace {

struct NumberedLine {
  int number;  // in the file, from 1
  std::string_view text;
};

// The non-empty lines, as the reader sees them, with their line numbers in the file.
std::vector<NumberedLine> NumberedLines(std::string_view text) {
  // The views point into text, so the caller keeps the text alive while it uses the lines.
  std::vector<NumberedLine> lines;
  int number = 1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) lines.push_back({number, text.substr(start, end - start)});
    // A "\r\n" pair counts once, at its '\n', while a lone '\r' or '\n' counts by itself. In
    // "a\r\n\r\nb" the blank line is dropped but still counted, so b gets number 3.
    if (end < text.size() && !(text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')) ++number;
    start = end + 1;
  }
  return lines;
}

bool IsNumberKind(TableCellKind kind) {
  return kind == TableCellKind::Int32 || kind == TableCellKind::Byte || kind == TableCellKind::Single ||
         kind == TableCellKind::Double;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Checks one text. Run moves the collected problems out, so an object serves for a single call.
class FileCheck {
 public:
  FileCheck(std::string_view file, const TableFieldSet& fields) : file_(file), fields_(fields) {}

  std::vector<TableProblem> Run(std::string_view text) {
    const std::vector<NumberedLine> lines = NumberedLines(text);
    if (lines.size() < 3) {
      // Row 0 and column 0 mark a problem of the whole file, which ToString prints without a
      // position.
      Add(0, 0, "needs at least 3 lines: captions, field names and one row");
      return std::move(problems_);
    }
    // Must come before the rows: CheckRow looks its cells up in the columns_ filled here.
    CheckNames(lines[1]);
    for (size_t i = 2; i < lines.size(); ++i) CheckRow(lines[i]);
    return std::move(problems_);
  }

 private:
  void Add(int row, int column, std::string message) {
    problems_.push_back({file_, row, column, std::move(message)});
  }

  void CheckNames(const NumberedLine& line) {
    std::vector<std::string_view> names;
    TableText::SplitCells(line.text, names);
    for (size_t position = 0; position < names.size(); ++position) {
      const std::string_view name = names[position];
      const int column = static_cast<int>(position) + 1;
      if (name.empty()) {
        // Nothing is added to columns_ for an empty name. With names "a", "", "b" and a row "1",
        // "2", "3", the 2 is checked as b and the 3 is past the named columns.
        Add(line.number, column, "empty field name: the row cells after it land in the wrong fields");
        continue;
      }
      // Columns count the non-empty names, as the reader counts them.
      columns_.push_back({fields_.Find(name)});
      // An unknown or ignored name keeps its entry with a null field, so the columns after it stay
      // aligned. Only the unknown one is reported.
      if (!columns_.back().field && !fields_.IsIgnoredColumn(name))
        Add(line.number, column,
            "unknown field name " + Quoted(name) + " for " + std::string(fields_.rowName()));
    }
  }

  void CheckRow(const NumberedLine& line) {
    std::vector<std::string_view> cells;
    TableText::SplitCells(line.text, cells);
    for (size_t k = 0; k < cells.size(); ++k) {
      const std::string_view cell = cells[k];
      const int column = static_cast<int>(k) + 1;
      // Empty cells are skipped before the range test, so trailing tabs in a row are no problem.
      if (cell.empty()) continue;
      if (k >= columns_.size()) {
        Add(line.number, column, "cell " + Quoted(cell) + " is past the named columns");
        continue;
      }
      const TableField* field = columns_[k].field;
      if (field) CheckCell(line.number, column, *field, cell);
    }
  }

  // Reports at most one problem for a cell. The comma test comes last, so it only sees numbers
  // that Accepts has already taken.
  void CheckCell(int row, int column, const TableField& field, std::string_view cell) {
    const std::string what = " for " + field.name() + " (" + std::string(field.typeName()) + ")";
    if (field.kind() == TableCellKind::Unsupported) {
      Add(row, column, Quoted(cell) + what + ": this column must stay empty, the game sets it");
    } else if (!field.Accepts(cell)) {
      Add(row, column, Quoted(cell) + " is not a valid value" + what);
    } else if (IsNumberKind(field.kind()) && cell.find(',') != std::string_view::npos) {
      Add(row, column, Quoted(cell) + what + ": write numbers without commas, with '.' for decimals");
    }
  }

  struct Column {
    const TableField* field;
  };

  std::string file_;
  // Held by reference: the field set must outlive the check.
  const TableFieldSet& fields_;
  // One entry for each non-empty name, in order; field is null where no field takes the cell.
  std::vector<Column> columns_;
  std::vector<TableProblem> problems_;
};

// Looks only at the folder itself, not below it. A folder that cannot be opened gives an empty
// list through ec, which lets content come without a notes folder. Sorting makes the report order
// independent of the file system.
std::vector<fs::path> TextFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The notes file of every song of a song table, with where it was first named.
void CollectNotesOfSongs(std::string_view file, std::string_view text,
                         std::map<std::string, std::string>& notesFiles) {
  const TableRows<SongData> songs = TableParser::ParseValue<SongData>(text);
  if (!songs) return;  // its problems are already reported
  // emplace keeps the first entry, so a notes file shared by several songs is reported once, under
  // the first song that named it.
  for (const SongData& song : *songs)
    notesFiles.emplace(std::string(TableCatalogue::kNotesFolder) + "/" + song.Note + ".txt",
                       "song " + std::to_string(song.SongId) + " (" + std::string(file) + ")");
}

}  // namespace

// Zero positions are left out: a problem at 0, 0 reads "file: message".
std::string TableProblem::ToString() const {
  std::string text = file;
  if (row > 0) text += ": row " + std::to_string(row);
  if (column > 0) text += ", column " + std::to_string(column);
  return text + ": " + message;
}

std::vector<TableProblem> TableLint::CheckText(std::string_view file, std::string_view text,
                                               const TableFieldSet& fields) {
  return FileCheck(file, fields).Run(text);
}

// Problems follow the file order, tables before notes, and resource names come after both. A file
// that has no row type or cannot be read is reported and the loop goes on to the next.
TableLintReport TableLint::CheckContent(const fs::path& contentFolder) {
  TableLintReport report;
  std::error_code ec;
  if (!fs::is_directory(contentFolder / "Tables", ec)) {
    report.problems.push_back({"Tables", 0, 0, "no Tables folder in " + contentFolder.string()});
    return report;
  }
  std::vector<fs::path> files = TextFiles(contentFolder / "Tables");
  for (const fs::path& notes : TextFiles(contentFolder / TableCatalogue::kNotesFolder))
    files.push_back(notes);

  std::map<std::string, std::string> notesFiles;
  for (const fs::path& path : files) {
    const std::string file = path.lexically_relative(contentFolder).generic_string();
    // TextFiles returns only names ending in ".txt", so there are always four characters to cut.
    // "Tables/SkinData.txt" is looked up as "Tables/SkinData".
    const std::string name = file.substr(0, file.size() - 4);  // without ".txt"
    const TableFieldSet* fields = TableCatalogue::RowTypeOf(name);
    std::string text;
    if (!fields) {
      report.problems.push_back({file, 0, 0, "no row type reads this table"});
      continue;
    }
    if (!TableText::ReadFile(path, text)) {
      report.problems.push_back({file, 0, 0, "cannot be read"});
      continue;
    }
    std::vector<TableProblem> problems = CheckText(file, text, *fields);
    const bool clean = problems.empty();
    report.problems.insert(report.problems.end(), problems.begin(), problems.end());
    // Row types are compared by address, which relies on the catalogue handing out the same
    // TableFieldSet object that Of returns. Tables with problems are passed over, so their songs
    // add no notes warnings.
    if (clean && fields == &TableFieldSet::Of<SongData>()) CollectNotesOfSongs(file, text, notesFiles);
  }
  // Names of pictures, effects and sounds, where the content ships its resources.
  if (fs::is_directory(contentFolder / "Resources", ec)) {
    std::vector<TableProblem> missing = ResourceNameLint::Check(contentFolder);
    report.problems.insert(report.problems.end(), missing.begin(), missing.end());
  }
  for (const auto& [notes, user] : notesFiles) {
    std::error_code missing;
    if (!fs::is_regular_file(contentFolder / notes, missing))
      report.warnings.push_back({notes, 0, 0, "missing: the notes of " + user});
  }
  return report;
}
