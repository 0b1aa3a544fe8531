#include "charts/XlsxSongTable.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <system_error>

#include "Debuger/GameLog.h"
#include "charts/AtomicFile.h"
#include "charts/XlsxSheetEditor.h"

namespace {

constexpr int kNamesRow = 2;

std::vector<std::string> NonEmpty(std::vector<std::string> cells) {
  std::erase(cells, std::string());
  return cells;
}

}  // namespace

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
  for (int row = kFirstSongRow; row <= sheet->LastUsedRow(); ++row)
    content.rows.push_back(sheet->RowCells(row));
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
  const int before = last >= kFirstSongRow ? last : last + 1;
  return sheet->InsertRows(before, rows, error) && sheet->Save(error);
}

bool XlsxSongTable::CreateWorkbook(const std::filesystem::path& path, const std::string& sheetName,
                                   const std::vector<std::string>& names, std::string& error) {
  const std::filesystem::path temporary = AtomicFile::TemporaryBeside(path);
  lxw_workbook* workbook = workbook_new(temporary.c_str());
  lxw_worksheet* worksheet = workbook ? workbook_add_worksheet(workbook, sheetName.c_str()) : nullptr;
  bool ok = worksheet != nullptr;
  for (lxw_row_t row = 0; ok && row < kNamesRow; ++row)
    for (size_t column = 0; ok && column < names.size(); ++column)
      ok = worksheet_write_string(worksheet, row, static_cast<lxw_col_t>(column), names[column].c_str(),
                                  nullptr) == LXW_NO_ERROR;
  const lxw_error closed = workbook ? workbook_close(workbook) : LXW_ERROR_MEMORY_MALLOC_FAILED;
  if (!ok || closed != LXW_NO_ERROR) {
    error = "cannot make the workbook " + path.string() + ": " + lxw_strerror(closed);
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return AtomicFile::Replace(temporary, path, error);
}
