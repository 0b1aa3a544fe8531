/*
 * Pins down how table text is cut into cells: a grid for a whole text, a list for one line, and
 * the bar-separated lists inside a cell. The flag picks the mode: false splits at tabs and commas
 * and drops empty cells, true splits at commas and keeps them.
 */
#include "core/tables/CSVReader.h"

#include <gtest/gtest.h>

#include "Debuger/GameLog.h"
#include "core/tables/TableUtil.h"
#include "engine/kernel/Log.h"

namespace {

using Cells = std::vector<std::string>;

TEST(CSVReaderTest, GridKeepsCarriageReturnsAndHasOneSpareColumnAndRow) {
  // Two lines with at most two cells give 2 + 1 columns and rows. Lines end at the line feed
  // alone, so the carriage return stays in "b\r".
  const StringGrid grid = CSVReader::SplitCsvGrid("a\tb\r\nc", false);
  EXPECT_EQ(grid.columns(), 3);
  EXPECT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.At(0, 0), "a");
  EXPECT_EQ(grid.At(1, 0), "b\r");
  EXPECT_EQ(grid.At(0, 1), "c");
  EXPECT_EQ(grid.At(1, 1), "");
  EXPECT_EQ(grid.At(2, 2), "");
}

TEST(CSVReaderTest, GridCountsEmptyLinesAndCollapsesQuotePairs) {
  const StringGrid grid = CSVReader::SplitCsvGrid("x,\"\"y\"\"\n\nz\n", false);
  // Four lines ("" after the last line feed included), so five rows.
  EXPECT_EQ(grid.rows(), 5);
  EXPECT_EQ(grid.columns(), 3);
  EXPECT_EQ(grid.At(1, 0), "\"y\"");
  // The empty second line keeps its row, which puts z in row 2.
  EXPECT_EQ(grid.At(0, 2), "z");
}

TEST(CSVReaderTest, LinesSplitAtTabsAndCommasWithoutEmptyCells) {
  EXPECT_EQ(CSVReader::SplitCsvLine("a,,b\t\tc,", false), (Cells{"a", "b", "c"}));
}

TEST(CSVReaderTest, CommaModeKeepsEmptyCellsAndQuotedCommas) {
  struct Case {
    const char* line;
    Cells cells;
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"\"x,y\",z", {"x,y", "z"}},
      {"\"say \"\"hi\"\"\",2", {"say \"\"hi\"\"", "2"}},
      {"\"open,b", {"\"open", "b"}},  // an unclosed quote is plain text
      {"\"\",a", {"\"\"", "a"}},      // a quoted cell needs something inside
      {"\"ab\"c", {"ab", "c"}},
      {"a,\r", {"a", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(CSVReader::SplitCsvLine(c.line, true), c.cells);
  }
}

TEST(CSVReaderTest, DebugOutputGridLogsEveryRowUnderAHeading) {
  GameLog::DebugLevel = EDebugLevel::Debug;
  eng::LogCapture log;
  CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid("a,b", true));
  ASSERT_EQ(log.Lines().size(), 1u);
  // Every cell is followed by a bar, so two cells and the spare column print "a|b||" and the spare
  // row "|||".
  EXPECT_EQ(log.Lines()[0].text, "[DEBUG]--Output:\na|b||\n|||");
}

TEST(TableUtilTest, SplitsAtBarsAndReadsNonIntegersAsZero) {
  EXPECT_EQ(TableUtil::StringArray("a|b||c"), (Cells{"a", "b", "", "c"}));
  // A leading space is accepted; "x" and the empty piece after the last bar both become 0, so
  // positions are kept.
  EXPECT_EQ(TableUtil::IntArray("3| -4|x|"), (std::vector<int>{3, -4, 0, 0}));
}

}  // namespace
