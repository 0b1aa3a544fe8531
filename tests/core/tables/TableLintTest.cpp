/*
 * Checks the table linter on small texts, on the shipped content and on folders built for a test.
 * CheckText takes one table with the field set of its row type; CheckContent walks a content
 * folder and splits its findings into problems and warnings. Findings are turned to text and
 * compared in order, so both wording and order are part of what is pinned. The linter is stricter
 * than the parser, which quietly accepts some texts that are reported here.
 */
#include "core/tables/TableLint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/tables/GlobalData.h"
#include "core/tables/NoteData.h"
#include "core/tables/SkinData.h"
#include "core/tables/SongData.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedContent() {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  return fs::path(source ? source : ".") / "content";
}

std::vector<std::string> Messages(const std::vector<TableProblem>& problems) {
  std::vector<std::string> texts;
  for (const TableProblem& problem : problems) texts.push_back(problem.ToString());
  return texts;
}

TEST(TableLintTest, EachBrokenRuleIsReportedAtItsRowAndColumn) {
  struct Case {
    const char* what;
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"too few lines", "captions\nSkinId\n",
       "t.txt: needs at least 3 lines: captions, field names and one row"},
      {"empty field name", "c\nSkinId\t\tSortId\n1\t\t\n",
       "t.txt: row 2, column 2: empty field name: the row cells after it land in the wrong fields"},
      {"trailing tab in the names", "c\nSkinId\t\n1\n", "t.txt: row 2, column 2: empty field name"},
      {"unknown name", "c\nSkinId\tSkinname\n1\tx\n",
       "t.txt: row 2, column 2: unknown field name \"Skinname\" for SkinData"},
      {"text in an Int32 column", "c\nSkinId\tSortId\n1\tfirst\n",
       "t.txt: row 3, column 2: \"first\" is not a valid value for SortId (Int32)"},
      {"badly formed array", "c\nSkinId\tBgId\n1\t101;102\n",
       "t.txt: row 3, column 2: \"101;102\" is not a valid value for BgId (Int32[])"},
      {"cell past the names", "c\nSkinId\n1\t\textra\n",
       "t.txt: row 3, column 3: cell \"extra\" is past the named columns"},
      {"blank lines keep file line numbers", "c\r\n\r\nSkinId\r\n\r\n1\r\nx\r\n",
       "t.txt: row 6, column 1: \"x\" is not a valid value for SkinId (Int32)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems =
        Messages(TableLint::CheckText("t.txt", c.text, TableFieldSet::Of<SkinData>()));
    // Each text breaks one rule only, so a second finding means that one fault was reported twice
    // or a sound cell was refused.
    ASSERT_EQ(problems.size(), 1u);
    // rfind from position 0 is a prefix test, which lets a case give just the start of a long
    // message.
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
  }
}

TEST(TableLintTest, BoolColumnsMustStayEmptyAndDecimalsUseAPoint) {
  // The comma is refused because the parser would take 1,5 as 15, dropping the comma as a group
  // separator; .5 passes.
  const std::vector<std::string> problems = Messages(
      TableLint::CheckText("s.txt", "c\nSongId\tisDiy\tspeed\tTryStart\n1\t\t0.7\t1,5\n2\ttrue\t.5\t3\n",
                           TableFieldSet::Of<SongData>()));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0],
            "s.txt: row 3, column 4: \"1,5\" for TryStart (Single): write numbers without commas, with '.' "
            "for decimals");
  EXPECT_EQ(
      problems[1],
      "s.txt: row 4, column 2: \"true\" for isDiy (Boolean): this column must stay empty, the game sets it");
}

// SoundEffects and ChangeForm fill no NoteData field, yet they pass where an undeclared name such
// as Skinname is reported.
TEST(TableLintTest, DeclaredExtraColumnsAreKnown) {
  EXPECT_TRUE(
      TableLint::CheckText(
          "n.txt",
          "c\nLine\tId\tStartTime\tEndTime\tSoundEffects\tBackground\tChangeForm\n1\t1101\t0\t0\tx\t1\ty\n",
          TableFieldSet::Of<NoteData>())
          .empty());
  EXPECT_TRUE(TableLint::CheckText("g.txt", "c\nIndex\tValue\tDescription\n2\t0.2\tline height\n",
                                   TableFieldSet::Of<GlobalData>())
                  .empty());
}

TEST(TableLintTest, TheShippedTablesPass) {
  const TableLintReport report = TableLint::CheckContent(ShippedContent());
  // Comparing texts instead of a count makes a failure print the offending rows.
  EXPECT_EQ(Messages(report.problems), std::vector<std::string>{});
}

TEST(TableLintTest, ABrokenCopyOfTheShippedTablesFailsNamingFileRowAndColumn) {
  quor::test::TempFolder copy("quor-lint");
  fs::copy(ShippedContent() / "Tables", copy.path() / "Tables", fs::copy_options::recursive);
  const fs::path skins = copy.path() / "Tables" / "SkinData.txt";
  std::stringstream text;
  text << std::ifstream(skins).rdbuf();
  std::string broken = text.str();
  const size_t at = broken.find("101,102,103");
  // Should the shipped skins lose this list, the test stops here; replace with npos would throw.
  ASSERT_NE(at, std::string::npos);
  broken.replace(at, 11, "101;102;103");
  std::ofstream(skins, std::ios::binary | std::ios::trunc) << broken;
  // Only Tables was copied, so Notes starts out with this one file. Songs left without notes would
  // be warnings, which this test does not compare.
  fs::create_directories(copy.path() / "Notes");
  std::ofstream(copy.path() / "Notes" / "song_01.txt") << "c\nLine\tStartTime\n5\tsoon\n";
  std::ofstream(copy.path() / "Tables" / "Mystery.txt") << "c\nA\n1\n";

  const std::vector<std::string> problems = Messages(TableLint::CheckContent(copy.path()).problems);
  EXPECT_EQ(
      problems,
      (std::vector<std::string>{
          "Tables/Mystery.txt: no row type reads this table",
          "Tables/SkinData.txt: row 3, column 2: \"101;102;103\" is not a valid value for BgId (Int32[])",
          "Notes/song_01.txt: row 3, column 2: \"soon\" is not a valid value for StartTime (Int32)",
      }));
}

TEST(TableLintTest, SongsWithoutANotesFileAreWarningsOnly) {
  quor::test::TempFolder content("quor-lint");
  fs::create_directories(content.path() / "Tables");
  fs::create_directories(content.path() / "Notes");
  std::ofstream(content.path() / "Tables" / "SoundData.txt") << "c\nSongId\tNote\n1\tsong_01\n2\tsong_02\n";
  // Song 2 appears in two tables but is reported once, under SoundData.txt; song 1 has its file
  // and yields nothing.
  std::ofstream(content.path() / "Tables" / "SoundData_pt.txt") << "c\nSongId\tNote\n2\tsong_02\n";
  std::ofstream(content.path() / "Notes" / "song_01.txt") << "c\nLine\n1\n";
  const TableLintReport report = TableLint::CheckContent(content.path());
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(
      Messages(report.warnings),
      std::vector<std::string>{"Notes/song_02.txt: missing: the notes of song 2 (Tables/SoundData.txt)"});
}

}  // namespace
