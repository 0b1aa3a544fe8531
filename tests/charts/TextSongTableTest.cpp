/*
 * Checks the tab-separated song table against real files: where new rows are put, how names and
 * cells are read, and what happens to a missing or unusable table. The fixture writes exact bytes,
 * the table works on that path, and Text reads the result back for comparison, line ends included.
 */
#include "charts/TextSongTable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace {

class TextSongTableTest : public ::testing::Test {
 protected:
  // Returns the path so that the call can stand as the table's constructor argument; the file is
  // closed by then.
  std::filesystem::path Write(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    return path_;
  }
  std::string Text() const {
    return quor::test::FileText(path_);
  }
  quor::test::TempFolder folder_;
  std::filesystem::path path_ = folder_.path() / "SoundData.txt";
};

const std::vector<std::vector<std::string>> kRows = {{"11001", "A"}, {"11002", "B"}};

TEST_F(TextSongTableTest, RowsGoBeforeTheLastRowSoItStaysLast) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // Rows go directly before the last row that is not blank, or at the end when there are only
  // names. A missing line end is added first, and new rows take over CRLF where the file uses it.
  const Case cases[] = {
      {"rows", "cap\nSongId\tName\n1\tx\n2\tend\n", "cap\nSongId\tName\n1\tx\n11001\tA\n11002\tB\n2\tend\n"},
      {"one row", "cap\nSongId\tName\n2\tend\n", "cap\nSongId\tName\n11001\tA\n11002\tB\n2\tend\n"},
      {"only the names", "cap\nSongId\tName\n", "cap\nSongId\tName\n11001\tA\n11002\tB\n"},
      {"names without a line end", "cap\nSongId\tName", "cap\nSongId\tName\n11001\tA\n11002\tB\n"},
      {"CRLF and blank lines", "cap\r\n\r\nSongId\tName\r\n1\tx\r\n\r\n2\tend\r\n",
       "cap\r\n\r\nSongId\tName\r\n1\tx\r\n\r\n11001\tA\r\n11002\tB\r\n2\tend\r\n"},
  };
  for (const Case& c : cases) {
    TextSongTable table(Write(c.before));
    std::string error;
    ASSERT_TRUE(table.InsertRows(kRows, {}, error)) << c.name << ": " << error;
    EXPECT_EQ(Text(), c.after) << c.name;
  }
}

TEST_F(TextSongTableTest, ReadsNamesAndRowsLikeTheTableReader) {
  TextSongTable table(Write("cap\r\nSongId\t\tName\n\n5\t\tAlice\n6\n"));
  const std::optional<SongTableContent> content = table.Read();
  ASSERT_TRUE(content);
  // Empty field names are dropped but empty cells are kept, so "Alice" is cell 2 while "Name" is
  // name 1. The short row is not padded.
  EXPECT_EQ(content->names, (std::vector<std::string>{"SongId", "Name"}));
  ASSERT_EQ(content->rows.size(), 2u);
  EXPECT_EQ(content->rows[0], (std::vector<std::string>{"5", "", "Alice"}));
  EXPECT_EQ(content->rows[1], (std::vector<std::string>{"6"}));
}

TEST_F(TextSongTableTest, MissingTableIsMadeWithTheNames) {
  TextSongTable table(path_);
  const std::optional<SongTableContent> empty = table.Read();
  // A missing file reads as an empty table, not as a failure. The names passed to InsertRows then
  // fill both the caption line and the field-name line.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->names.empty());
  std::string error;
  ASSERT_TRUE(table.InsertRows(kRows, {"SongId", "Name"}, error)) << error;
  EXPECT_EQ(Text(), "SongId\tName\nSongId\tName\n11001\tA\n11002\tB\n");
}

TEST_F(TextSongTableTest, TableWithoutFieldNamesIsLeftAlone) {
  TextSongTable table(Write("captions only\n"));
  std::string error;
  EXPECT_FALSE(table.InsertRows(kRows, {"SongId"}, error));
  EXPECT_NE(error.find("no field names"), std::string::npos) << error;
  EXPECT_EQ(Text(), "captions only\n");
  // The default-constructed iterator marks the end, so this counts the entries in the folder: the
  // table alone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1)
      << "no temporary file left";
}

}  // namespace
