/*
 * Edits one sheet of an .xlsx package in memory. FromBytes unpacks the parts it needs and checks
 * the sheet's references; the reading methods then walk the parsed sheet, InsertRows changes it,
 * and Package puts it back among the other parts. Rows and columns are identified by their "r"
 * attributes, not by their position in the XML. Nothing reaches the disk before Save, which writes
 * to the path that Open stored.
 */
#include "charts/XlsxSheetEditor.h"

#include <zip.h>

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "engine/file/FileRead.h"
#include "engine/file/SafeFile.h"
#include "engine/kernel/Printable.h"

namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRels = "xl/_rels/workbook.xml.rels";
constexpr const char* kSharedStrings = "xl/sharedStrings.xml";
// Parts of a sheet that hold cell references which an inserted row would have to move.
constexpr const char* kShiftedElements[] = {
    "mergeCells", "tableParts", "dataValidations", "conditionalFormatting", "hyperlinks", "autoFilter"};

// A part may not unpack to more than this: a crafted one that expands a thousand times is refused.
constexpr zip_uint64_t kMaxPartBytes = 64u << 20;
// The sheet's own limits.
constexpr int kMaxColumn = 16384;  // "XFD"
constexpr int kMaxRow = 1048576;
constexpr size_t kMaxColumnLetters = 3;

// TooLarge is kept apart from Missing so that FromBytes can name the limit in its message.
enum class Entry { Read, Missing, TooLarge };

// The stated size is checked before the buffer grows, and no more than that is read. A part that
// yields fewer bytes than stated counts as missing.
Entry ReadEntry(zip_t* archive, const std::string& name, std::string& bytes) {
  zip_stat_t stat;
  // libzip fills in the size only when the matching valid bit is set.
  if (zip_stat(archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return Entry::Missing;
  if (stat.size > kMaxPartBytes) return Entry::TooLarge;
  zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
  if (!file) return Entry::Missing;
  bytes.resize(stat.size);
  const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
  zip_fclose(file);
  return read == static_cast<zip_int64_t>(stat.size) ? Entry::Read : Entry::Missing;
}

// Returns a copy, because libzip's text belongs to the archive. Call it before the archive is
// discarded.
std::string ZipError(zip_t* archive) {
  return archive ? zip_error_strerror(zip_get_error(archive)) : "not a zip package";
}

// "worksheets/sheet1.xml" from the workbook folder, or "/xl/worksheets/sheet1.xml".
std::string PartPath(std::string_view target) {
  // Entry names in a zip package have no leading slash. A relative target such as
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
  if (target.starts_with('/')) return std::string(target.substr(1));
  return "xl/" + std::string(target);
}

// Column (from 1) and row (from 1) of a reference such as "AB12"; false when it is none or lies
// outside the sheet (more than three letters, past column XFD or row 1048576).
bool ParseReference(std::string_view ref, int& column, int& row) {
  // The letters are digits of base 26 with A as 1: "AB" is 1 * 26 + 2 = 28, and "XFD" is 24 * 676
  // + 6 * 26 + 4 = 16384. The loop takes at most four letters, enough to notice one too many
  // without the number overflowing.
  column = 0;
  size_t i = 0;
  for (; i < ref.size() && i <= kMaxColumnLetters && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
    column = column * 26 + (ref[i] - 'A' + 1);
  if (i == 0 || i > kMaxColumnLetters || i == ref.size() || column > kMaxColumn) return false;
  // The number must reach the end of the text, so "A1x" is refused. from_chars accepts a minus
  // sign, hence the test for a row above 0.
  const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
  return ec == std::errc() && end == ref.data() + ref.size() && row > 0 && row <= kMaxRow;
}

// The row number of a row element; 0 when it has none or one outside the sheet.
int RowNumber(const pugi::xml_node& row) {
  const std::string_view text = row.attribute("r").value();
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || number <= 0 || number > kMaxRow) return 0;
  return number;
}

// Why the sheet can not be read safely, or "" when it can: every row numbered inside the sheet and
// every cell reference inside the sheet and in its own row.
std::string CheckReferences(const pugi::xml_node& sheetData) {
  for (pugi::xml_node row : sheetData.children("row")) {
    // A row without a number gives 0, which no valid reference matches, so a numbered cell inside
    // such a row is refused as well.
    const int number = RowNumber(row);
    if (row.attribute("r") && number == 0)
      return "row number '" + eng::Printable(row.attribute("r").value()) + "' outside the sheet";
    for (pugi::xml_node c : row.children("c")) {
      int column = 0, r = 0;
      if (c.attribute("r") && (!ParseReference(c.attribute("r").value(), column, r) || r != number))
        return "cell reference '" + eng::Printable(c.attribute("r").value()) + "' outside the sheet or its row";
    }
  }
  return {};
}

// The package from its bytes; the bytes must outlive it.
zip_t* OpenPackage(const std::string& bytes, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves ownership of the bytes with the caller; libzip reads them in place.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, flags, &error) : nullptr;
  // The archive takes over the source only when opening succeeds; otherwise it must be freed here.
  if (!archive && source) zip_source_free(source);
  zip_error_fini(&error);
  return archive;
}

// Decides which cells InsertRows stores as numbers. "007", "+5" and "1,2" stay text, since a
// number would not give the same characters back. The limit of 15 characters keeps the value
// within the digits a spreadsheet number holds exactly.
bool IsInteger(std::string_view text) {
  if (text.empty() || text.size() > 15) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return !(text.size() > 1 && text[0] == '0') && text != "-0";
}

// Formatted text is split into runs with a "t" element each, so the pieces are joined. Matching by
// local name finds them under any namespace prefix.
std::string AllText(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xpath_node& t : node.select_nodes(".//*[local-name()='t']")) text += t.node().text().get();
  return text;
}

}  // namespace

// The package bytes must stay unchanged for as long as the editor lives, since Package rebuilds
// the workbook from them.
struct XlsxSheetEditor::Parts {
  std::filesystem::path path;
  std::string package;  // the workbook's bytes as read
  std::string sheetPart;
  pugi::xml_document sheet;
  std::vector<std::string> sharedStrings;
};

XlsxSheetEditor::XlsxSheetEditor(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// The destructor and the moves are defined below Parts because unique_ptr can delete it only where
// the type is complete.
XlsxSheetEditor::~XlsxSheetEditor() = default;
XlsxSheetEditor::XlsxSheetEditor(XlsxSheetEditor&&) noexcept = default;
XlsxSheetEditor& XlsxSheetEditor::operator=(XlsxSheetEditor&&) noexcept = default;

std::optional<XlsxSheetEditor> XlsxSheetEditor::Open(const std::filesystem::path& path,
                                                     const std::string& sheetName, std::string& error) {
  std::optional<std::string> bytes = eng::ReadRegularFile(path, kMaxPackageBytes, error);
  if (!bytes) return std::nullopt;
  std::optional<XlsxSheetEditor> sheet = FromBytes(std::move(*bytes), sheetName, error);
  if (sheet) sheet->parts_->path = path;
  // FromBytes words its errors as the rest of a sentence, such as "is not a workbook", so the path
  // goes in front.
  if (!sheet) error = path.string() + " " + error;
  return sheet;
}

// Finds the sheet in two steps: its name leads to a relation id in the workbook part, and that id
// to a target in the relations part. If the id is "rId1" and its target "worksheets/sheet1.xml",
// the part read is "xl/worksheets/sheet1.xml".
std::optional<XlsxSheetEditor> XlsxSheetEditor::FromBytes(std::string package, const std::string& sheetName,
                                                          std::string& error) {
  auto parts = std::make_unique<Parts>();
  parts->package = std::move(package);
  zip_t* archive = OpenPackage(parts->package, ZIP_RDONLY);
  if (!archive) {
    error = "is not a workbook";
    return std::nullopt;
  }
  std::string workbookXml, relsXml, sheetXml, stringsXml;
  const Entry workbookEntry = ReadEntry(archive, kWorkbookPart, workbookXml);
  // Tried only after the workbook part was read, so a successful entry here stands for both; the
  // check for "is not a workbook" below relies on that.
  const Entry relsEntry = workbookEntry == Entry::Read ? ReadEntry(archive, kWorkbookRels, relsXml) : Entry::Missing;
  pugi::xml_document workbook, rels;
  std::string relId;
  if (relsEntry == Entry::Read && workbook.load_string(workbookXml.c_str()) && rels.load_string(relsXml.c_str())) {
    for (pugi::xml_node sheet : workbook.document_element().child("sheets").children("sheet"))
      if (sheetName == sheet.attribute("name").value()) relId = sheet.attribute("r:id").value();
    for (pugi::xml_node rel : rels.document_element().children("Relationship"))
      if (!relId.empty() && relId == rel.attribute("Id").value())
        parts->sheetPart = PartPath(rel.attribute("Target").value());
  }
  const Entry sheetEntry =
      parts->sheetPart.empty() ? Entry::Missing : ReadEntry(archive, parts->sheetPart, sheetXml);
  // By default pugixml drops text that is only white space; the extra flag keeps a cell holding
  // just spaces.
  const bool found = sheetEntry == Entry::Read &&
                     parts->sheet.load_string(sheetXml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
  // Shared strings are optional: when the part is missing the list stays empty and no error is
  // raised.
  const Entry stringsEntry = found ? ReadEntry(archive, kSharedStrings, stringsXml) : Entry::Missing;
  if (stringsEntry == Entry::Read) {
    pugi::xml_document strings;
    // Each "si" adds one entry, even an empty one, because cells refer to strings by position.
    if (strings.load_string(stringsXml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata))
      for (pugi::xml_node si : strings.document_element().children("si"))
        parts->sharedStrings.push_back(AllText(si));
  }
  // Everything needed is unpacked by now, so the archive is closed once, ahead of all the error
  // returns below.
  zip_discard(archive);
  // Size comes first; otherwise an oversized part would be reported as a missing workbook or
  // sheet.
  for (const Entry entry : {workbookEntry, relsEntry, sheetEntry, stringsEntry}) {
    if (entry == Entry::TooLarge) {
      error = "holds a part that unpacks to more than " + std::to_string(kMaxPartBytes) + " bytes";
      return std::nullopt;
    }
  }
  if (relsEntry != Entry::Read) {
    error = "is not a workbook";
    return std::nullopt;
  }
  if (!found) {
    error = "has no sheet \"" + sheetName + "\"";
    return std::nullopt;
  }
  // If the sheet has no sheetData, pugixml gives a null node without children, and the check
  // passes.
  if (std::string why = CheckReferences(parts->sheet.document_element().child("sheetData")); !why.empty()) {
    error = "has, in sheet \"" + sheetName + "\", a " + why;
    return std::nullopt;
  }
  return XlsxSheetEditor(std::move(parts));
}

// Rows without child nodes, such as those that carry only a height, do not count. An empty sheet
// gives 0.
int XlsxSheetEditor::LastUsedRow() const {
  int last = 0;
  for (pugi::xml_node row : parts_->sheet.document_element().child("sheetData").children("row"))
    if (row.first_child()) last = std::max(last, RowNumber(row));
  return last;
}

// Keyed by row number, so gaps in the sheet show as missing keys. Rows without a number read as 0
// and drop out for any firstRow from 1 up.
std::map<int, std::vector<std::string>> XlsxSheetEditor::RowsFrom(int firstRow) const {
  std::map<int, std::vector<std::string>> rows;
  for (pugi::xml_node row : parts_->sheet.document_element().child("sheetData").children("row")) {
    const int number = RowNumber(row);
    if (number >= firstRow) rows[number] = CellsOf(row);
  }
  return rows;
}

// An empty answer means either that the row is absent or that it has no cells.
std::vector<std::string> XlsxSheetEditor::RowCells(int rowNumber) const {
  for (pugi::xml_node row : parts_->sheet.document_element().child("sheetData").children("row"))
    if (RowNumber(row) == rowNumber) return CellsOf(row);
  return {};
}

// The sheet may leave out empty cells, so each one is placed by its reference and the gaps are
// filled: A1 and D1 alone give four cells, the middle two empty.
std::vector<std::string> XlsxSheetEditor::CellsOf(const pugi::xml_node& row) const {
  std::vector<std::string> cells;
  for (pugi::xml_node c : row.children("c")) {
    int column = 0, r = 0;
    if (!ParseReference(c.attribute("r").value(), column, r)) continue;
    if (static_cast<int>(cells.size()) < column) cells.resize(static_cast<size_t>(column));
    const std::string_view type = c.attribute("t").value();
    std::string& text = cells[static_cast<size_t>(column - 1)];
    if (type == "s") {
      // The value is an index into the shared strings; one past the end reads as empty text.
      const size_t index = c.child("v").text().as_uint();
      text = index < parts_->sharedStrings.size() ? parts_->sharedStrings[index] : std::string();
    } else if (type == "inlineStr") {
      text = AllText(c.child("is"));
    } else {
      text = c.child("v").text().get();
    }
  }
  return cells;
}

// Changes only the parsed sheet; Save is needed to keep the result. All refusals come before the
// first row is moved, so a failed call leaves the rows as they were.
bool XlsxSheetEditor::InsertRows(int beforeRow, const std::vector<std::vector<std::string>>& rows,
                                 std::string& error) {
  pugi::xml_node worksheet = parts_->sheet.document_element();
  for (const char* name : kShiftedElements) {
    if (worksheet.child(name)) {
      error = std::string("the sheet holds ") + name + ", which inserting rows would have to move";
      return false;
    }
  }
  pugi::xml_node sheetData = worksheet.child("sheetData");
  if (!sheetData) sheetData = worksheet.append_child("sheetData");
  if (sheetData.select_node(".//*[local-name()='f']")) {
    error = "the sheet holds formulas, which inserting rows would have to move";
    return false;
  }
  for (pugi::xml_node row : sheetData.children("row")) {
    // Without a number it can't be told whether a row lies before or after the insertion point.
    if (RowNumber(row) <= 0) {
      error = "the sheet has rows without numbers";
      return false;
    }
  }
  // The count is tested first so that neither the cast to int nor the sum can overflow.
  if (rows.size() > static_cast<size_t>(kMaxRow) || LastUsedRow() + static_cast<int>(rows.size()) > kMaxRow) {
    error = "the rows would run past the sheet's last row, " + std::to_string(kMaxRow);
    return false;
  }

  // 1. Move the rows at and after the insertion point down.
  const int count = static_cast<int>(rows.size());
  // Stays null when no row lies at or after beforeRow; the new rows are then appended. The first
  // match is the right place only if the rows stand in ascending order.
  pugi::xml_node insertBefore;
  for (pugi::xml_node row : sheetData.children("row")) {
    const int r = RowNumber(row);
    if (r < beforeRow) continue;
    if (!insertBefore) insertBefore = row;
    // The row and its cells must move together: with two rows inserted before row 10, row 10
    // becomes 12 and "C10" becomes "C12".
    row.attribute("r").set_value(r + count);
    for (pugi::xml_node c : row.children("c")) {
      int column = 0, cellRow = 0;
      if (ParseReference(c.attribute("r").value(), column, cellRow))
        c.attribute("r").set_value((ColumnName(column) + std::to_string(cellRow + count)).c_str());
    }
  }
  // 2. The new rows.
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    // Each new row goes in front of the same node, and so behind the one added before it, which
    // keeps the given order.
    pugi::xml_node row =
        insertBefore ? sheetData.insert_child_before("row", insertBefore) : sheetData.append_child("row");
    row.append_attribute("r").set_value(beforeRow + i);
    const std::vector<std::string>& cells = rows[static_cast<size_t>(i)];
    widest = std::max(widest, static_cast<int>(cells.size()));
    for (size_t k = 0; k < cells.size(); ++k) {
      // Leaving out empty cells shifts nothing, since every written cell carries its own
      // reference.
      if (cells[k].empty()) continue;
      pugi::xml_node c = row.append_child("c");
      c.append_attribute("r").set_value(
          (ColumnName(static_cast<int>(k) + 1) + std::to_string(beforeRow + i)).c_str());
      if (IsInteger(cells[k])) {
        c.append_child("v").text().set(cells[k].c_str());
      } else {
        // Text is stored in the cell itself, so the shared strings part needs no change and can be
        // copied as it is.
        c.append_attribute("t").set_value("inlineStr");
        pugi::xml_node t = c.append_child("is").append_child("t");
        t.text().set(cells[k].c_str());
        // Without this mark a reader may trim spaces at the ends of the text.
        if (cells[k].front() == ' ' || cells[k].back() == ' ')
          t.append_attribute("xml:space").set_value("preserve");
      }
    }
  }
  // 3. The used range.
  int lastColumn = 1;
  // Scans old and new rows alike, because the widest one may be either.
  for (pugi::xml_node row : sheetData.children("row"))
    for (pugi::xml_node c : row.children("c")) {
      int column = 0, r = 0;
      if (ParseReference(c.attribute("r").value(), column, r)) lastColumn = std::max(lastColumn, column);
    }
  const int lastRow = std::max(LastUsedRow(), 1);
  pugi::xml_node dimension = worksheet.child("dimension");
  if (!dimension) {
    // Its place is right after the sheet properties.
    const pugi::xml_node properties = worksheet.child("sheetPr");
    dimension = properties ? worksheet.insert_child_after("dimension", properties)
                           : worksheet.prepend_child("dimension");
  }
  if (!dimension.attribute("ref")) dimension.append_attribute("ref");
  // The range starts at A1 whatever cells are used: 20 columns and 120 rows give "A1:T120".
  dimension.attribute("ref").set_value(("A1:" + ColumnName(lastColumn) + std::to_string(lastRow)).c_str());
  return true;
}

// The whole package is built before the file is touched, so a packing error leaves the workbook on
// disk alone.
bool XlsxSheetEditor::Save(std::string& error) {
  std::string bytes;
  if (!Package(bytes, error)) return false;
  return eng::WriteFileSafely(parts_->path, bytes, error);
}

bool XlsxSheetEditor::Package(std::string& bytes, std::string& error) const {
  std::ostringstream xml;
  // Raw format adds no indentation, which would otherwise become extra white space in the sheet.
  parts_->sheet.save(xml, "", pugi::format_raw);
  // Has to live until zip_close: libzip keeps a pointer to this text and reads it only then.
  const std::string sheetXml = std::move(xml).str();

  // Every other part is copied as it was: the package is rebuilt in memory from the bytes read.
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* package = zip_source_buffer_create(parts_->package.data(), parts_->package.size(), 0, &zipError);
  zip_error_fini(&zipError);
  if (!package) {
    error = "out of memory for the workbook";
    return false;
  }
  zip_source_keep(package);  // read back after the archive closes
  zip_t* archive = zip_open_from_source(package, 0, nullptr);
  bool ok = archive != nullptr;
  if (ok) {
    const zip_int64_t index = zip_name_locate(archive, parts_->sheetPart.c_str(), 0);
    zip_source_t* source = zip_source_buffer(archive, sheetXml.data(), sheetXml.size(), 0);
    // The entry is replaced at its own index, so it keeps its name and the relations still lead to
    // it.
    ok = index >= 0 && source && zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) == 0;
    // zip_file_replace owns the source only after success, so on failure it is freed here.
    if (!ok && source) zip_source_free(source);
    if (!ok) error = "cannot replace the sheet: " + ZipError(archive);
    // The packing happens in this call. When it fails the archive is still open and has to be
    // discarded below.
    if (ok && zip_close(archive) != 0) {
      error = "cannot pack the workbook: " + ZipError(archive);
      ok = false;
    }
    if (!ok) zip_discard(archive);
  } else {
    error = "cannot reopen the workbook";
  }
  zip_stat_t stat;
  // Closing the archive wrote the new package into the source, so its size can be asked only now.
  ok = ok && zip_source_stat(package, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && zip_source_open(package) == 0;
  if (ok) {
    bytes.resize(stat.size);
    ok = zip_source_read(package, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    zip_source_close(package);
    if (!ok) error = "cannot read the packed workbook";
  }
  // Gives up the reference that zip_source_keep added; the result has been copied into bytes.
  zip_source_free(package);
  return ok;
}

// The reverse of the letters in ParseReference. There is no zero digit, hence the - 1 in each
// step: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", so "AB"; 26 gives "Z" and ends.
std::string XlsxSheetEditor::ColumnName(int column) {
  std::string name;
  for (; column > 0; column = (column - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  return name;
}
