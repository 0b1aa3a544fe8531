/*
 * Pins how table text becomes typed rows and which log lines a bad text leaves. Parse looks a
 * table up by name, ParseValue takes the text itself, and both drop blank lines, take the first
 * line as captions and the second as field names, and convert the rest cell by cell. A cell that
 * does not convert makes the whole result null. ParseTable is separate: it reads a resource file
 * into a grid of strings without types. Tests that count log lines open their own capture just
 * before the call.
 */
#include "core/tables/TableParser.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/NoteData.h"
#include "core/tables/SongData.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/Log.h"
#include "tests/core/tables/TableTestSupport.h"
#include "tests/support/TempFolder.h"

// The values are separate bits, so joined names can be combined: Red, Blue reads as 1 + 4 = 5.
enum class Shade { Red = 1, Green = 2, Blue = 4 };

// Stands outside the unnamed namespace because a template can be specialized only in a namespace
// that encloses it.
template <>
struct TableEnum<Shade> {
  static constexpr std::string_view name = "Shade";
  static constexpr std::array<TableEnumMember, 3> members{{{"Red", 1}, {"Green", 2}, {"Blue", 4}}};
};

namespace {

using tables_test::TablesTest;

// One field of every kind the reader knows.
struct ProbeRow {
  static constexpr std::string_view kRowName = "ProbeRow";
  int X = 0;
  unsigned char B = 0;
  float F = 0;
  double D = 0;
  std::string S = "unset";
  std::vector<int> A;
  Shade E = Shade::Red;
  bool Flag = false;
  std::vector<float> List;

  // The strings are what the second line of a table must spell, letter for letter; a member not
  // added here cannot be filled.
  static void DeclareFields(TableFields<ProbeRow>& f) {
    f.Add("X", &ProbeRow::X)
        .Add("B", &ProbeRow::B)
        .Add("F", &ProbeRow::F)
        .Add("D", &ProbeRow::D)
        .Add("S", &ProbeRow::S)
        .Add("A", &ProbeRow::A)
        .Add("E", &ProbeRow::E)
        .Add("Flag", &ProbeRow::Flag)
        .Add("List", &ProbeRow::List);
  }
};

// The value of one field as text, to compare cases of every kind in one table.
std::string ValueOf(const ProbeRow& row, std::string_view field) {
  if (field == "X") return std::to_string(row.X);
  if (field == "B") return std::to_string(row.B);
  if (field == "F") return eng::Culture::ToString(row.F);
  if (field == "D") return eng::Culture::ToString(row.D);
  if (field == "S") return row.S;
  if (field == "E") return std::to_string(static_cast<int>(row.E));
  if (field == "A") {
    std::string text = "[";
    for (size_t i = 0; i < row.A.size(); ++i) text += (i ? "," : "") + std::to_string(row.A[i]);
    return text + "]";
  }
  return "?";
}

struct CellCase {
  const char* field;
  const char* cell;
  std::optional<std::string> value;  // empty: the table fails
  const char* want = "";             // the Want of the failure line
};

// Int32 accepts integral floats within a small tolerance: 7.000001 becomes 7, 7.0001 fails.
// 2147483647 has to be read as integer text, since as a float it would round up to 2147483648.
// Commas are dropped from numbers, so 1,5 is 15 for a Single. A lone pair of quotes collapses to
// one character, too short to lose its outer quotes, while a quoted ab has four and loses them.
const CellCase kCellCases[] = {
    // Int32: integer text, then integral float text.
    {"X", "7", "7"},
    {"X", " +12 ", "12"},
    {"X", "-3", "-3"},
    {"X", "7.0", "7"},
    {"X", "-4.0", "-4"},
    {"X", "1e3", "1000"},
    {"X", "1,000", "1000"},
    {"X", "7.0000001", "7"},
    {"X", "7.000001", "7"},  // within float tolerance
    {"X", "7.0001", std::nullopt, "Int32"},
    {"X", "2147483647", "2147483647"},
    {"X", "7.2", std::nullopt, "Int32"},
    {"X", "3000000000", std::nullopt, "Int32"},
    {"X", "NaN", std::nullopt, "Int32"},
    {"X", "0x10", std::nullopt, "Int32"},
    {"X", "seven", std::nullopt, "Int32"},
    // Byte: integer text 0..255 only.
    {"B", "255", "255"},
    {"B", "256", std::nullopt, "Byte"},
    {"B", "-1", std::nullopt, "Byte"},
    {"B", "1.0", std::nullopt, "Byte"},
    // Single and Double: decimal point, exponent, commas as group separators.
    {"F", "1.5", "1.5"},
    {"F", "-2.5e1", "-25"},
    {"F", " .25 ", "0.25"},
    {"F", "1,5", "15"},
    {"F", "1.5f", std::nullopt, "Single"},
    {"D", "0.1", "0.1"},
    {"D", "1..2", std::nullopt, "Double"},
    // Int32[]: split at commas, each part an integer.
    {"A", "1,2,3", "[1,2,3]"},
    {"A", "1, 2", "[1,2]"},
    {"A", "-7", "[-7]"},
    {"A", "1;2", std::nullopt, "Int32[]"},
    {"A", "1,,2", std::nullopt, "Int32[]"},
    {"A", "1,", std::nullopt, "Int32[]"},
    {"A", "1.0,2", std::nullopt, "Int32[]"},
    // String: "" pairs collapse, then outer quotes go from 3 characters on.
    {"S", "\"\"", "\""},
    {"S", "\"ab\"", "ab"},
    {"S", "\"a\"", "a"},
    {"S", "a\"\"b", "a\"b"},
    {"S", "\"x", "\"x"},
    {"S", "plain text", "plain text"},
    // Enum: case-sensitive names, numbers, comma-joined names.
    {"E", "Green", "2"},
    {"E", " Blue ", "4"},
    {"E", "2", "2"},
    {"E", "7", "7"},
    {"E", "Red, Blue", "5"},
    {"E", "green", std::nullopt, "Shade"},
    {"E", "Red,,Blue", std::nullopt, "Shade"},
    // Fields no cell can fill.
    {"Flag", "true", std::nullopt, "Boolean"},
    {"Flag", "0", std::nullopt, "Boolean"},
    {"List", "1", std::nullopt, "Single[]"},
};

class TableParserTest : public TablesTest {};

TEST_F(TableParserTest, CellsConvertByTheFieldTypeOrFailTheTable) {
  for (const CellCase& c : kCellCases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.cell + "'");
    // Caption, name and cell make the smallest valid table, and put the cell at Row=3 Column=1 in
    // the error line below.
    const std::string text = std::string("caption\n") + c.field + "\n" + c.cell + "\n";
    eng::LogCapture log;
    const TableRows<ProbeRow> rows = TableParser::ParseValue<ProbeRow>(text);
    if (c.value) {
      ASSERT_NE(rows, nullptr);
      ASSERT_EQ(rows->size(), 1u);
      EXPECT_EQ(ValueOf(rows->front(), c.field), *c.value);
      EXPECT_TRUE(log.Lines().empty());
    } else {
      EXPECT_EQ(rows, nullptr);
      const std::vector<eng::LogLine> lines = log.Lines();
      ASSERT_EQ(lines.size(), 3u);
      // The conversion error first, straight to the platform log, then the two GameLog lines.
      EXPECT_EQ(lines[0].channel, eng::LogChannel::Error);
      EXPECT_NE(lines[0].text.find("Exception"), std::string::npos);
      EXPECT_EQ(lines[1].text, std::string("[ERROR]--ParseError: Row=3 Column=1 Name=") + c.field +
                                   " Want=" + c.want + " Get=" + c.cell);
      EXPECT_EQ(lines[2].text, "[ERROR]--表格文件行数错误：" + text);
    }
  }
}

// An empty cell is skipped, not converted: Cover keeps its default 0 and is not overwritten with
// empty text.
TEST_F(TableParserTest, EmptyCellsKeepConstructorDefaults) {
  const TableRows<SongData> rows = TableParser::ParseValue<SongData>("c\nSongId\tCover\tName\n5\t\t\n");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ((*rows)[0].SongId, 5);
  EXPECT_EQ((*rows)[0].Cover, "0");
  EXPECT_EQ((*rows)[0].Name, "");
}

TEST_F(TableParserTest, CrlfAndBlankLinesParseLikePlainLf) {
  const std::string lf = "captions\nX\tS\n1\tone\n2\ttwo\n";
  // Blank lines before the captions and between rows, with both kinds of line end, must not shift
  // which line holds the names.
  const std::string crlf = "\r\ncaptions\r\n\r\nX\tS\r\n1\tone\r\n\n\r\n2\ttwo\r\n\r\n";
  const TableRows<ProbeRow> a = TableParser::ParseValue<ProbeRow>(lf);
  const TableRows<ProbeRow> b = TableParser::ParseValue<ProbeRow>(crlf);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ((*a)[i].X, (*b)[i].X);
    EXPECT_EQ((*a)[i].S, (*b)[i].S);
  }
  EXPECT_EQ((*b)[1].S, "two");
}

TEST_F(TableParserTest, ALineOfTabsIsARowAndRowNumbersCountOnlyNonEmptyLines) {
  const TableRows<ProbeRow> rows = TableParser::ParseValue<ProbeRow>("c\nX\tS\n\t\t\n3\tz\n");
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].X, 0);
  EXPECT_EQ((*rows)[0].S, "unset");

  // The blank lines do not count: the bad cell is on line 4 of the lines that remain.
  eng::LogCapture log;
  EXPECT_EQ(TableParser::ParseValue<ProbeRow>("c\n\nX\n\n1\n\nbad\n"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "ParseError: Row=4 Column=1 Name=X"));
}

TEST_F(TableParserTest, EmptyNamesAndEmptyCellsAreCountedDifferently) {
  // Name maps to column 1 (the empty name is dropped), the row's column 1 is the empty cell.
  const TableRows<ProbeRow> rows = TableParser::ParseValue<ProbeRow>("c\nX\t\tS\n5\t\tAlice\n");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ((*rows)[0].X, 5);
  // Alice is the third cell, past the two names X and S, and is ignored.
  EXPECT_EQ((*rows)[0].S, "unset");
}

TEST_F(TableParserTest, ColumnsMapByNameInAnyOrderAndSkipUnknownNames) {
  const TableRows<ProbeRow> rows = TableParser::ParseValue<ProbeRow>(
      "c\nS\tComment\tX\tx\tS\nfirst\t???\t4\t99\t\nfirst\t\t5\t\tsecond\n");
  ASSERT_NE(rows, nullptr);
  // A field named twice: the later column wins when its cell is not empty. "x" is not "X".
  EXPECT_EQ((*rows)[0].S, "first");
  EXPECT_EQ((*rows)[0].X, 4);
  EXPECT_EQ((*rows)[1].S, "second");
  EXPECT_EQ((*rows)[1].X, 5);
}

TEST_F(TableParserTest, ShortRowsLeaveFieldsUnsetAndExtraCellsAreIgnored) {
  // The third cell of the last row has no name above it and is left unread, although it is no
  // number.
  const TableRows<ProbeRow> rows = TableParser::ParseValue<ProbeRow>("c\nX\tS\n1\n2\tb\tnot a number\n");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ((*rows)[0].S, "unset");
  EXPECT_EQ((*rows)[1].X, 2);
}

TEST_F(TableParserTest, NotesHeaderFillsOnlyTheNoteColumns) {
  const TableRows<NoteData> notes = TableParser::ParseValue<NoteData>(
      "lane\tid\tstart\tend\tsound\tbg\tform\n"
      "Line\tId\tStartTime\tEndTime\tSoundEffects\tBackground\tChangeForm\n"
      "2\t1201\t1500\t2250\tclap\t3\t9\n");
  ASSERT_NE(notes, nullptr);
  const NoteData& note = (*notes)[0];
  EXPECT_EQ(note.Line, 2);
  EXPECT_EQ(note.Id, 1201);
  EXPECT_EQ(note.StartTime, 1500);
  EXPECT_EQ(note.EndTime, 2250);
  EXPECT_EQ(note.Background, 3);
  EXPECT_EQ(note.Sound, "");
  EXPECT_EQ(note.Color, 0);
  EXPECT_EQ(note.index, 0);
}

TEST_F(TableParserTest, ABadCellInRowFiveOfTenYieldsNoRowsAtAll) {
  std::string text = "caption\nX\n";
  for (int i = 1; i <= 10; ++i) text += i == 5 ? "five\n" : std::to_string(i) + "\n";
  texts["Tables/Ten"] = text;
  eng::LogCapture log;
  EXPECT_EQ(TableParser::Parse<ProbeRow>("Tables/Ten"), nullptr);
  EXPECT_TRUE(
      log.Contains(eng::LogChannel::Error, "[ERROR]--ParseError: Row=7 Column=1 Name=X Want=Int32 Get=five"));
  // Parse names the table, not its text.
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "[ERROR]--表格文件行数错误：Tables/Ten"));
}

// Parse tells a loaded text with too few lines from a text that is not loaded: only the first gets
// the message that explains the line layout.
TEST_F(TableParserTest, TablesWithoutRowsOrTextAreErrors) {
  struct Case {
    const char* what;
    std::optional<std::string> text;  // empty: not loaded
    std::string line;
  };
  const Case cases[] = {
      {"header only", "captions\nX\tS\n",
       "[ERROR]--表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：Tables/T"},
      {"empty text", "", "[ERROR]--表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：Tables/T"},
      {"not loaded", std::nullopt, "[ERROR]--表格文件行数错误：Tables/T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    texts.clear();
    if (c.text) texts["Tables/T"] = *c.text;
    eng::LogCapture log;
    EXPECT_EQ(TableParser::Parse<ProbeRow>("Tables/T"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.line);
  }

  eng::LogCapture log;
  // Empty text given to ParseValue has its own message, unlike the empty table given to Parse
  // above.
  EXPECT_EQ(TableParser::ParseValue<ProbeRow>(""), nullptr);
  EXPECT_EQ(TableParser::ParseValue<ProbeRow>("one\ntwo"), nullptr);
  const std::vector<eng::LogLine> lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "[ERROR]--数据为空");
  // ParseValue names the whole text.
  EXPECT_EQ(lines[1].text, "[ERROR]--表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：one\ntwo");
}

TEST_F(TableParserTest, ErrorsStillFailWhenGameLogIsSilenced) {
  // This level holds back the two GameLog lines; the parse must still return null.
  GameLog::DebugLevel = EDebugLevel::Exception;
  eng::LogCapture log;
  EXPECT_EQ(TableParser::ParseValue<ProbeRow>("c\nX\nbad\n"), nullptr);
  // Only the conversion error reaches the platform log.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].channel, eng::LogChannel::Error);
}

TEST_F(TableParserTest, ParseLineDropsEmptyCells) {
  EXPECT_EQ(TableParser::ParseLine("\ta\t\tb\t"), (std::vector<std::string>{"a", "b"}));
}

// ParseTable reads Resources/tables under the content path, not the texts map, so these tests
// write real files.
class ParseTableTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    std::filesystem::create_directories(folder.path() / "Resources" / "tables");
    eng::Application::SetContentPath(folder.path());
  }
  void TearDown() override {
    eng::Application::SetContentPath({});
    TablesTest::TearDown();
  }
  void WriteTable(const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / "Resources" / "tables" / (name + ".txt"), std::ios::binary) << text;
  }

  quor::test::TempFolder folder{"quor-parsetable"};
};

// At takes column, then row. Line two is row 0, English row 1 and French row 2; the grid has as
// many rows as the text has non-blank lines, captions included, so row 3 stays empty.
TEST_F(ParseTableTest, GridRowsHoldLineTwoOnwardAndTheLastRowStaysEmpty) {
  WriteTable("Languages", "captions\nKey\tName\r\n\r\nEnglish\t\tEnglish\t\nFrench\t\"\"Fran\"\"\n");
  const std::optional<StringGrid> grid = TableParser::ParseTable("Languages");
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columns(), 3);
  EXPECT_EQ(grid->rows(), 4);
  EXPECT_EQ(grid->At(0, 0), "Key");
  EXPECT_EQ(grid->At(1, 1), "English");  // the empty cell was dropped
  // Doubled quotes collapse to single ones, but the outer pair then stays, where a String cell
  // would lose it.
  EXPECT_EQ(grid->At(1, 2), "\"Fran\"");
  EXPECT_EQ(grid->At(0, 3), "");
}

TEST_F(ParseTableTest, MissingResourcesAndOverlongLinesAreErrors) {
  eng::LogCapture log;
  EXPECT_FALSE(TableParser::ParseTable("Nowhere"));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "[ERROR]--无法加载表格文件：Nowhere"));

  // Two names give three columns, as in the test above, so the fourth cell d does not fit.
  WriteTable("Wide", "c\nKey\tName\na\tb\tc\td\n");
  EXPECT_FALSE(TableParser::ParseTable("Wide"));
  EXPECT_TRUE(log.Contains(eng::LogChannel::Error, "[ERROR]--表格文件行数错误：Wide"));
}

}  // namespace
