#pragma once
// Reads one sheet of an .xlsx workbook and inserts rows into it. Only the sheet's own part is
// rewritten: every other part of the package is copied as it was. New cells are numbers when
// their text is an integer and inline strings otherwise, so the shared strings stay untouched.
//
// Sheets whose merged cells, formulas, tables, validations, formats or links would need
// shifting are refused with a message rather than damaged.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class XlsxSheetEditor {
 public:
  ~XlsxSheetEditor();
  XlsxSheetEditor(XlsxSheetEditor&&) noexcept;
  XlsxSheetEditor& operator=(XlsxSheetEditor&&) noexcept;

  // Nothing, and error set, when the file is no workbook or has no sheet of that name.
  static std::optional<XlsxSheetEditor> Open(const std::filesystem::path& path, const std::string& sheetName,
                                             std::string& error);

  // 0 for a sheet without rows.
  int LastUsedRow() const;
  // The text of each cell of a row (from 1), from column A to its last cell; shared strings and
  // inline strings resolved, numbers as written.
  std::vector<std::string> RowCells(int row) const;
  // Rows at and after beforeRow move down; the new rows take their place, cells from column A.
  bool InsertRows(int beforeRow, const std::vector<std::vector<std::string>>& rows, std::string& error);
  // Writes the workbook under a temporary name beside it and renames it into place.
  bool Save(std::string& error);

  // "A" for column 1, "AA" for 27.
  static std::string ColumnName(int column);

 private:
  struct Parts;
  explicit XlsxSheetEditor(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};
