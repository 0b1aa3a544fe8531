/*
 * Exercises the row insertion of XlsxSheetEditor and the XlsxSongTable above it against real
 * workbook files in a temporary folder. The fixture writes a workbook with libxlsxwriter, the test
 * edits and saves it, and the result is then judged by opening it again and by comparing the raw
 * zip parts before and after. Further tests swap the XML of the sheet for hand-made input and
 * expect Open to refuse it with a short message. Sheet rows count from 1 in the editor but from 0
 * in libxlsxwriter, so row 5 here is index 4 there.
 */
#include "charts/XlsxSheetEditor.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <fstream>
#include <map>

#include "charts/XlsxSongTable.h"
#include "tests/support/TempFolder.h"

namespace {

// Every part of a package, uncompressed, by name.
std::map<std::string, std::string> Parts(const std::filesystem::path& path) {
  std::map<std::string, std::string> parts;
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  // A package that cannot be opened gives an empty map, so a caller that compares two maps should
  // also know that the workbook opens by other means.
  if (!archive) return parts;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // The size in the stat is the unpacked one and zip_fread unpacks as it reads, so the
    // comparison does not depend on how a part was compressed.
    std::string bytes(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    parts[stat.name] = bytes;
  }
  // Discarding closes the archive without writing, which keeps the file under test untouched.
  zip_discard(archive);
  return parts;
}

class XlsxSheetEditorTest : public ::testing::Test {
 protected:
  // Sheet "SoundData": captions, names, then rows 3 to 5 (5 is the last); a second sheet besides.
  std::filesystem::path MakeWorkbook(bool merged = false) {
    lxw_workbook* workbook = workbook_new(path_.c_str());
    lxw_worksheet* other = workbook_add_worksheet(workbook, "Other");
    worksheet_write_string(other, 0, 0, "keep me", nullptr);
    // Being added second makes this sheet the part xl/worksheets/sheet2.xml, a name that the tests
    // below rely on.
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "SoundData");
    // The third column gets a caption and a name but no data, so data rows read back as two cells
    // while row 2 reads back as three.
    const char* names[] = {"SongId", "Name", "Note"};
    for (lxw_col_t c = 0; c < 3; ++c) {
      worksheet_write_string(sheet, 0, c, names[c], nullptr);
      worksheet_write_string(sheet, 1, c, names[c], nullptr);
    }
    // Index r is sheet row r + 1 and holds the id r - 1: index 2 is row 3 with "song 1", index 4
    // is row 5 with "song 3".
    for (lxw_row_t r = 2; r < 5; ++r) {
      worksheet_write_number(sheet, r, 0, r - 1, nullptr);
      worksheet_write_string(sheet, r, 1, ("song " + std::to_string(r - 1)).c_str(), nullptr);
    }
    // Index 5 is sheet row 6, so the merged range is A6:B6, just below the data.
    if (merged) worksheet_merge_range(sheet, 5, 0, 5, 1, "merged", nullptr);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path_;
  }

  quor::test::TempFolder folder_;
  // Must stay declared after folder_, because members are initialised in declaration order and
  // this one reads the folder's path.
  std::filesystem::path path_ = folder_.path() / "SoundData.xlsx";
};

TEST_F(XlsxSheetEditorTest, InsertedRowTakesThePlaceOfTheLastRowAndTheRestStaysByteForByte) {
  MakeWorkbook();
  const std::map<std::string, std::string> before = Parts(path_);
  std::string error;
  std::optional<XlsxSheetEditor> sheet = XlsxSheetEditor::Open(path_, "SoundData", error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->LastUsedRow(), 5);
  EXPECT_EQ(sheet->RowCells(4), (std::vector<std::string>{"2", "song 2"}));

  std::vector<std::string> row;
  // Twenty cells run from A to T, wider than the three columns in use, so the insert also has to
  // widen the sheet's recorded dimension. The third is text and the others are the numbers 11001
  // to 11020.
  for (int i = 1; i <= 20; ++i) row.push_back(i == 3 ? "Some Title" : std::to_string(11000 + i));
  ASSERT_TRUE(sheet->InsertRows(5, {row}, error)) << error;
  ASSERT_TRUE(sheet->Save(error)) << error;

  std::optional<XlsxSheetEditor> reread = XlsxSheetEditor::Open(path_, "SoundData", error);
  ASSERT_TRUE(reread) << error;
  EXPECT_EQ(reread->LastUsedRow(), 6);
  EXPECT_EQ(reread->RowCells(5), row);
  // The old row 5 has moved down by one with its content intact.
  EXPECT_EQ(reread->RowCells(6), (std::vector<std::string>{"3", "song 3"}));
  EXPECT_EQ(reread->RowCells(2), (std::vector<std::string>{"SongId", "Name", "Note"}));

  const std::map<std::string, std::string> after = Parts(path_);
  ASSERT_EQ(after.size(), before.size());
  // Only the edited sheet may differ. The shared string table is among the other parts, so the
  // inserted title cannot have been added there.
  for (const auto& [name, bytes] : before) {
    if (name == "xl/worksheets/sheet2.xml") {
      EXPECT_NE(after.at(name).find("<dimension ref=\"A1:T6\"/>"), std::string::npos) << after.at(name);
      continue;
    }
    EXPECT_EQ(after.at(name), bytes) << name << " changed";
  }
  // The folder held just the workbook before, so one entry means that saving left nothing beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1)
      << "no temporary file left";
}

TEST_F(XlsxSheetEditorTest, RefusesWhatItCannotEditSafely) {
  MakeWorkbook(true);
  std::string error;
  EXPECT_FALSE(XlsxSheetEditor::Open(path_, "Missing", error));
  EXPECT_NE(error.find("no sheet \"Missing\""), std::string::npos) << error;

  std::optional<XlsxSheetEditor> sheet = XlsxSheetEditor::Open(path_, "SoundData", error);
  ASSERT_TRUE(sheet) << error;
  // Opening a sheet with merged cells succeeds; the refusal comes only when rows are to be
  // inserted.
  EXPECT_FALSE(sheet->InsertRows(5, {{"1"}}, error));
  EXPECT_NE(error.find("mergeCells"), std::string::npos) << error;

  const std::filesystem::path text = folder_.path() / "not.xlsx";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Open reads the file.
  std::ofstream(text) << "plain text";
  EXPECT_FALSE(XlsxSheetEditor::Open(text, "SoundData", error));
  EXPECT_NE(error.find("is not a workbook"), std::string::npos) << error;
}

TEST_F(XlsxSheetEditorTest, SongTableMakesAMissingWorkbookAndAppendsAfterItsNames) {
  // MakeWorkbook is not called here, so no file exists at this path until the first insert creates
  // it.
  XlsxSongTable table(path_);
  std::string error;
  ASSERT_TRUE(table.InsertRows({{"11001", "A"}, {"11002", "B"}}, {"SongId", "Name"}, error)) << error;
  ASSERT_TRUE(table.InsertRows({{"11003", "C"}}, {"SongId", "Name"}, error)) << error;
  const std::optional<SongTableContent> content = table.Read();
  ASSERT_TRUE(content);
  EXPECT_EQ(content->names, (std::vector<std::string>{"SongId", "Name"}));
  EXPECT_EQ(content->rows,
            (std::vector<std::vector<std::string>>{{"11001", "A"}, {"11003", "C"}, {"11002", "B"}}))
      << "the second insert goes before the last row";
}

// Columns count from 1 and the letters have no zero digit: 26 is Z, 27 starts again at AA, 702 is
// ZZ and 703 is AAA.
TEST(XlsxColumnNameTest, CountsInLetters) {
  EXPECT_EQ(XlsxSheetEditor::ColumnName(1), "A");
  EXPECT_EQ(XlsxSheetEditor::ColumnName(20), "T");
  EXPECT_EQ(XlsxSheetEditor::ColumnName(26), "Z");
  EXPECT_EQ(XlsxSheetEditor::ColumnName(27), "AA");
  EXPECT_EQ(XlsxSheetEditor::ColumnName(703), "AAA");
}

}  // namespace

namespace {

// Replaces one part of the package with the given bytes.
void ReplacePart(const std::filesystem::path& path, const std::string& name, const std::string& bytes) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), 0, &code);
  ASSERT_TRUE(archive);
  // The last argument 0 leaves the buffer with the caller. libzip reads it only when the archive
  // is closed, so the bytes must live until zip_close returns.
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  ASSERT_EQ(zip_file_replace(archive, static_cast<zip_uint64_t>(zip_name_locate(archive, name.c_str(), 0)),
                             source, 0),
            0);
  ASSERT_EQ(zip_close(archive), 0);
}

// Builds a minimal sheet that has the names row 2 already, so the given rows should start at 3.
// The padding goes after the sheet data, where it adds size without adding cells.
std::string SheetWith(const std::string& rows, const std::string& padding = "") {
  return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>SongId</t></is></c></row>" +
         rows + "</sheetData>" + padding + "</worksheet>";
}

}  // namespace

TEST_F(XlsxSheetEditorTest, CraftedReferencesAndOversizedPartsAreRefusedWithOneLine) {
  struct Case {
    const char* name;
    std::string sheet;
    const char* refusal;  // "" when the sheet opens
  };
  // A sheet ends at column XFD, which is 24 * 676 + 6 * 26 + 4 = 16384, and at row 1048576; the
  // cases sit on both sides of these limits. The reference with &#10; becomes a real line break
  // once the XML is parsed, and the message must show it escaped. The padded case holds 65 MiB of
  // spaces, just over the limit of 67108864 bytes (64 MiB), yet packs very small.
  const Case cases[] = {
      {"a column of many letters", SheetWith("<row r=\"3\"><c r=\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA3\"><v>1</v></c></row>"),
       "cell reference 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA3' outside the sheet"},
      {"the column after XFD", SheetWith("<row r=\"3\"><c r=\"XFE3\"><v>1</v></c></row>"), "'XFE3' outside"},
      {"the row after the last", SheetWith("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>"),
       "row number '1048577' outside the sheet"},
      {"a row number near the int limit", SheetWith("<row r=\"2147483647\"><c r=\"A2147483647\"><v>1</v></c></row>"),
       "row number '2147483647' outside"},
      {"a row number past the int limit", SheetWith("<row r=\"99999999999\"/>"), "row number '99999999999'"},
      {"a cell of another row", SheetWith("<row r=\"3\"><c r=\"A4\"><v>1</v></c></row>"), "'A4' outside the sheet or its row"},
      {"a control character in a reference", SheetWith("<row r=\"3\"><c r=\"A3&#10;\"><v>1</v></c></row>"), "'A3\\n'"},
      {"a part that unpacks far beyond its packed size", SheetWith("", "<!--" + std::string(65u << 20, ' ') + "-->"),
       "unpacks to more than 67108864 bytes"},
      {"the last column and row of the sheet", SheetWith("<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh workbook, so only the replaced sheet can cause the refusal.
    MakeWorkbook();
    ReplacePart(path_, "xl/worksheets/sheet2.xml", c.sheet);
    std::string error;
    std::optional<XlsxSheetEditor> sheet = XlsxSheetEditor::Open(path_, "SoundData", error);
    if (!*c.refusal) {
      ASSERT_TRUE(sheet) << error;
      EXPECT_EQ(sheet->LastUsedRow(), 1048576);
      // Only the last cell is filled, but the cells before it are returned too, which makes 16384.
      EXPECT_EQ(sheet->RowCells(1048576).size(), 16384u);
      // Inserting one row at 3 would push row 1048576 to 1048577, outside the sheet.
      EXPECT_FALSE(sheet->InsertRows(3, {{"1"}}, error)) << "no room below the last row";
      EXPECT_NE(error.find("past the sheet's last row"), std::string::npos) << error;
      continue;
    }
    EXPECT_FALSE(sheet);
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    // The message quotes text from the file, so it must neither break the line nor grow with the
    // input.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_LT(error.size(), 400u);
  }
}
