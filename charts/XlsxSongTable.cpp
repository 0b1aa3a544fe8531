/*
 * Reads and extends the song sheet of a workbook, with XlsxSheetEditor doing the work on the file.
 * Read turns the sheet into field names and a gap-free list of rows. InsertRows first creates a
 * missing workbook, then opens, checks, edits and saves it, and the first step that fails ends the
 * call with its message in error. Nothing is kept between calls except the path, so each call sees
 * the file as it is on disk.
 */
#include "charts/XlsxSongTable.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <system_error>

#include "Debuger/GameLog.h"
#include "charts/XlsxSheetEditor.h"
#include "engine/file/FileRead.h"
#include "engine/file/SafeFile.h"
#include "engine/file/TempFolder.h"

namespace {

// Counted from 1, as the sheet editor counts; CreateWorkbook also uses it as the number of rows to
// fill, which are 0 and 1 to the writer.
constexpr int kNamesRow = 2;

// Closes gaps, so an index into the result is not a column number: "A", "", "C" becomes "A", "C".
std::vector<std::string> NonEmpty(std::vector<std::string> cells) {
  std::erase(cells, std::string());
  return cells;
}

}  // namespace

// A missing workbook gives empty content, while one that exists but can't be opened gives nullopt,
// so callers can tell the two apart.
std::optional<SongTableContent> XlsxSongTable::Read() const {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return SongTableContent{};
  std::string error;
  std::optional<XlsxSheetEditor> sheet = XlsxSheetEditor::Open(path_, kSheetName, error);
  if (!sheet) {
    GameLog::Error("song workbook could not be read: {0}", error);
    return std::nullopt;
  }
  SongTableContent content;
  content.names = NonEmpty(sheet->RowCells(kNamesRow));
  const std::map<int, std::vector<std::string>> rows = sheet->RowsFrom(kFirstSongRow);
  const int last = sheet->LastUsedRow();
  for (int row = kFirstSongRow; row <= last; ++row) {
    const auto found = rows.find(row);
    // A row absent from the map still gets an empty entry, which keeps entry i at sheet row
    // kFirstSongRow + i.
    content.rows.push_back(found == rows.end() ? std::vector<std::string>() : found->second);
  }
  return content;
}

bool XlsxSongTable::InsertRows(const std::vector<std::vector<std::string>>& rows,
                               const std::vector<std::string>& namesIfNew, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec) && !CreateWorkbook(path_, kSheetName, namesIfNew, error))
    return false;
  std::optional<XlsxSheetEditor> sheet = XlsxSheetEditor::Open(path_, kSheetName, error);
  if (!sheet) return false;
  const int last = sheet->LastUsedRow();
  if (last < kNamesRow) {
    error = path_.string() + ": sheet \"" + kSheetName + "\" has no field names in row 2";
    return false;
  }
  // Once there are song rows, the new ones go in above the last: with last 10 they start at row 10
  // and the old row 10 ends up below them. With only the names, last 2, they start at row 3.
  const int before = last >= kFirstSongRow ? last : last + 1;
  return sheet->InsertRows(before, rows, error) && sheet->Save(error);
}

bool XlsxSongTable::CreateWorkbook(const std::filesystem::path& path, const std::string& sheetName,
                                   const std::vector<std::string>& names, std::string& error) {
  // The writer makes its file by name: in a private folder, then the bytes go to the target.
  std::optional<eng::TempFolder> folder = eng::TempFolder::Make("quor-workbook-", error);
  if (!folder) return false;
  const std::filesystem::path made = folder->path() / "new.xlsx";
  lxw_workbook* workbook = workbook_new(made.c_str());
  lxw_worksheet* worksheet = workbook ? workbook_add_worksheet(workbook, sheetName.c_str()) : nullptr;
  bool ok = worksheet != nullptr;
  for (lxw_row_t row = 0; ok && row < kNamesRow; ++row)
    for (size_t column = 0; ok && column < names.size(); ++column)
      ok = worksheet_write_string(worksheet, row, static_cast<lxw_col_t>(column), names[column].c_str(),
                                  nullptr) == LXW_NO_ERROR;
  // Closing writes the file and frees the workbook, so it runs even after a failed cell; a null
  // workbook must not reach it.
  const lxw_error closed = workbook ? workbook_close(workbook) : LXW_ERROR_MEMORY_MALLOC_FAILED;
  if (!ok || closed != LXW_NO_ERROR) {
    error = "cannot make the workbook " + path.string() + ": " + lxw_strerror(closed);
    return false;
  }
  // The limit is the one Open applies, so a workbook too large to be opened again is never put at
  // path.
  const std::optional<std::string> bytes = eng::ReadRegularFile(made, XlsxSheetEditor::kMaxPackageBytes, error);
  return bytes && eng::WriteFileSafely(path, *bytes, error);
}
