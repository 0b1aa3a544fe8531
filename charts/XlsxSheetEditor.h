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

namespace pugi {
class xml_node;
}

class XlsxSheetEditor {
 public:
  ~XlsxSheetEditor();
  XlsxSheetEditor(XlsxSheetEditor&&) noexcept;
  XlsxSheetEditor& operator=(XlsxSheetEditor&&) noexcept;

  // Nothing, and error set, when the file is no workbook or has no sheet of that name.
  static std::optional<XlsxSheetEditor> Open(const std::filesystem::path& path, const std::string& sheetName,
                                             std::string& error);

  // The same from a workbook's bytes (no file; Save then has nowhere to write).
  static std::optional<XlsxSheetEditor> FromBytes(std::string package, const std::string& sheetName,
                                                  std::string& error);
  // A workbook file larger than this is refused unread.
  static constexpr size_t kMaxPackageBytes = 64u << 20;

  // 0 for a sheet without rows.
  int LastUsedRow() const;
  // The text of each cell of a row (from 1), from column A to its last cell; shared strings and
  // inline strings resolved, numbers as written.
  std::vector<std::string> RowCells(int row) const;
  // Row number -> cells (as RowCells) of every row from firstRow on, in one pass.
  std::map<int, std::vector<std::string>> RowsFrom(int firstRow) const;
  // Rows at and after beforeRow move down; the new rows take their place, cells from column A.
  bool InsertRows(int beforeRow, const std::vector<std::vector<std::string>>& rows, std::string& error);
  // Replaces the workbook file whole (eng::WriteFileSafely).
  bool Save(std::string& error);
  // The workbook with the edited sheet, as bytes.
  bool Package(std::string& bytes, std::string& error) const;

  // "A" for column 1, "AA" for 27.
  static std::string ColumnName(int column);

 private:
  struct Parts;
  std::vector<std::string> CellsOf(const pugi::xml_node& row) const;
  explicit XlsxSheetEditor(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};
