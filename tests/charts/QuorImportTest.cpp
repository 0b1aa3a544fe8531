/*
 * Runs the song importer in-process through RunQuorImport, with a command line and two string
 * streams, and checks the exit code, the report and the files left behind. The fixture keeps the
 * source, song and chart folders inside one temporary folder; Import runs the tool on them, and
 * Count and Names condense the report and the folders for the checks. The audio is generated, so
 * its length and content are known. A successful import consumes its source, so a test that
 * imports a song twice has to write it again first.
 */
#include "charts/QuorImport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "charts/SongTableFile.h"
#include "charts/XlsxSongTable.h"
#include "core/tables/NoteData.h"
#include "core/tables/SongData.h"
#include "core/tables/TableParser.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Random.h"
#include "tests/charts/ChartSignals.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace {

using quor::test::DrumHits;
using quor::test::Grid;
using quor::test::WriteMono;
using ::testing::HasSubstr;

std::string Read(const std::filesystem::path& path) {
  return quor::test::FileText(path);
}

class QuorImportTest : public ::testing::Test {
 protected:
  // TearDown runs even after a failed assertion, so with a reset at both ends no test hands engine
  // state to the next. Only the source folder is made here; the song and chart folders stay
  // absent, which lets a test see whether a run created them.
  void SetUp() override {
    eng::Engine::Reset();
    std::filesystem::create_directories(source_);
  }
  void TearDown() override { eng::Engine::Reset(); }

  static std::filesystem::path Content() { return quor::test::GameHarness::SourceDir() / "content"; }

  // Three songs, a clip too short, a file that is no audio and a file that is no MP3.
  void FillSource() {
    // A failed ASSERT leaves only this helper, not the calling test, and the macro needs a
    // function that returns void. The three songs last 40, 45 and 35 seconds, all past the
    // 30-second minimum.
    ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
    ASSERT_TRUE(WriteMono(Song("Beat Two by Test-Band"), SF_FORMAT_MPEG, DrumHits(45, Grid(1.1, 44, 0.3))));
    ASSERT_TRUE(WriteMono(Song("Beat Three by Test-Band"), SF_FORMAT_MPEG, DrumHits(35, Grid(1.3, 34, 0.6))));
    ASSERT_TRUE(WriteMono(Song("Short by Test-Band"), SF_FORMAT_MPEG, DrumHits(29, Grid(1.2, 28, 0.4))));
    // The .mp3 ending gets these bytes past the name check, so the failure comes from decoding.
    // The unnamed stream closes at the end of the statement, before an import opens the file.
    std::ofstream(Song("Broken by Nobody"), std::ios::binary) << std::string(6000, '\x55');
    // 31 seconds would be long enough, so only the extension can get this file skipped.
    ASSERT_TRUE(WriteMono((source_ / "loop.wav").string(), SF_FORMAT_WAV, DrumHits(31, Grid(1.2, 30, 0.5))));
  }
  std::string Song(const std::string& stem) const { return (source_ / (stem + ".mp3")).string(); }

  // Returns the exit code and leaves the messages in out_ and err_. Both are emptied first, so
  // after a second call in one test the checks see the latest run alone.
  int Import(const std::filesystem::path& table, const std::string& seed = "3") {
    out_.str("");
    err_.str("");
    return RunQuorImport({"--source", source_.string(), "--table", table.string(), "--songs", songs_.string(),
                          "--notes", notes_.string(), "--seed", seed},
                         Content(), out_, err_);
  }

  // Counts the report lines that begin with the verdict; the bool from starts_with adds 1 or 0.
  // The same word further along a line adds nothing.
  int Count(const std::string& verdict) const {
    std::istringstream lines(out_.str());
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.starts_with(verdict);
    return count;
  }

  // Has to be declared before the paths below, which are built from it: members are initialised in
  // the order of their declaration.
  quor::test::TempFolder folder_;
  std::filesystem::path source_ = folder_.path() / "source";
  std::filesystem::path songs_ = folder_.path() / "Songs";
  std::filesystem::path notes_ = folder_.path() / "Notes";
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(QuorImportTest, ImportsAFolderIntoTheShippedTextTable) {
  FillSource();
  const std::filesystem::path table = folder_.path() / "SoundData.txt";
  std::filesystem::copy_file(Content() / "Tables" / "SoundData.txt", table);
  // Parsed before the import rewrites this file, because the size and last-row checks further down
  // need the old state.
  const auto shipped = TableParser::ParseValue<SongData>(Read(table));
  ASSERT_TRUE(shipped);

  // One file that can not be decoded is enough for exit code 1, although three songs were
  // imported. Skipped files alone leave the code at 0, as the cases with control characters in the
  // name show.
  EXPECT_EQ(Import(table), 1) << "a file failed\n" << out_.str();
  EXPECT_EQ(Count("written"), 3) << out_.str();
  EXPECT_EQ(Count("skipped"), 2) << out_.str();
  EXPECT_EQ(Count("failed"), 1) << out_.str();
  EXPECT_THAT(out_.str(), HasSubstr("Broken by Nobody.mp3: can not be read as audio; left in place"));
  EXPECT_THAT(out_.str(), HasSubstr("Short by Test-Band.mp3: shorter than 30 s; left in place"));
  EXPECT_THAT(out_.str(), HasSubstr("loop.wav: not an .mp3 file"));
  EXPECT_THAT(out_.str(), HasSubstr("table    SoundData.txt: 3 rows added"));

  // The sources that made rows are gone; the others stay.
  EXPECT_FALSE(std::filesystem::exists(Song("Beat One by Test-Band")));
  EXPECT_TRUE(std::filesystem::exists(Song("Short by Test-Band")));
  EXPECT_TRUE(std::filesystem::exists(Song("Broken by Nobody")));
  EXPECT_TRUE(std::filesystem::exists(source_ / "loop.wav"));

  // The game's reader loads the table, new rows before the old last one.
  const auto rows = TableParser::ParseValue<SongData>(Read(table));
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), shipped->size() + 3);
  EXPECT_EQ(rows->back().SongId, shipped->back().SongId);
  int lastDensity = 0;
  // The new rows start where the old last row stood. If 10 rows were shipped, they are at 9, 10
  // and 11, and the old last row has moved to 12, where the loop stops.
  for (size_t i = shipped->size() - 1; i < rows->size() - 1; ++i) {
    const SongData& song = (*rows)[i];
    EXPECT_GT(song.SongId, 11000);
    EXPECT_EQ(song.Author, "Test Band");
    EXPECT_EQ(song.Note, song.File);
    EXPECT_TRUE(song.speed == 0.7f || song.speed == 0.8f) << "configuration 23 or 24: " << song.speed;
    EXPECT_EQ(song.StarProgess.size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(songs_ / (song.File + ".mp3"))) << song.File;

    // Its chart loads too, and holds to the chart's rules.
    const auto notes = TableParser::ParseValue<NoteData>(Read(notes_ / (song.Note + ".txt")));
    ASSERT_TRUE(notes) << song.Note;
    ASSERT_FALSE(notes->empty());
    for (size_t k = 0; k < notes->size(); ++k) {
      const NoteData& note = (*notes)[k];
      EXPECT_GE(note.Line, 1);
      EXPECT_LE(note.Line, 4);
      if (k > 0) {
        // Equal start times pass, so notes may begin together.
        EXPECT_GE(note.StartTime, (*notes)[k - 1].StartTime);
      }
      if (note.Id == 1201) {
        EXPECT_GT(note.EndTime, note.StartTime);
      }
      EXPECT_LE(note.EndTime, song.PortalOver);
    }
    // PortalOver is in milliseconds and lies two seconds past the end of the music, so taking 2
    // off gives the song's length. A 40-second song has 42000; 60 notes then make 60 * 60 / 40 =
    // 90 a minute.
    const int density = static_cast<int>(notes->size() * 60 / (song.PortalOver / 1000.0 - 2));
    // The cast drops the fraction, so the recomputed value may fall one short of the density the
    // rows were sorted by. After 91, a 90 still passes and an 89 does not.
    EXPECT_GE(density + 1, lastDensity) << "rows are in density order";
    lastDensity = density;
  }
}

TEST_F(QuorImportTest, ImportsIntoAWorkbookAndTheSameSeedGivesTheSameCharts) {
  const std::filesystem::path workbook = folder_.path() / "SoundData.xlsx";
  {
    lxw_workbook* book = workbook_new(workbook.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "SoundData");
    const char* names[] = {"SongId", "Name", "Author", "Note", "File", "speed"};
    // The names fill both the caption row and the field-name row; data starts at row 2.
    for (lxw_col_t c = 0; c < 6; ++c) {
      worksheet_write_string(sheet, 0, c, names[c], nullptr);
      worksheet_write_string(sheet, 1, c, names[c], nullptr);
    }
    // A song's id is its index plus 10000, so this row holds index 1001. The row with id 9 takes
    // no part in the numbering and is there to stay last.
    worksheet_write_number(sheet, 2, 0, 11001, nullptr);
    worksheet_write_string(sheet, 2, 1, "Already Here", nullptr);
    worksheet_write_number(sheet, 3, 0, 9, nullptr);
    worksheet_write_string(sheet, 3, 1, "Last", nullptr);
    // libxlsxwriter writes the file only at this call and frees the workbook with it, so the
    // import has to come after, and book and sheet must not be used again.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
  }
  ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
  EXPECT_EQ(Import(workbook, "11"), 0) << out_.str();

  const std::optional<SongTableContent> content = XlsxSongTable(workbook).Read();
  ASSERT_TRUE(content);
  ASSERT_EQ(content->rows.size(), 3u);
  const std::vector<std::string>& added = content->rows[1];
  ASSERT_EQ(added.size(), 6u);
  // One song above 1000 is in the table, so the index starts at 1002.
  EXPECT_EQ(added[0], "11002");
  EXPECT_EQ(added[1], "Beat One");
  EXPECT_EQ(added[3], "1002_Beat One_BY_Test_Band");
  EXPECT_EQ(added[4], added[3]);
  EXPECT_EQ(content->rows[2][1], "Last");
  const std::string chart = Read(notes_ / (added[3] + ".txt"));
  ASSERT_FALSE(chart.empty());

  // Once more from a fresh copy of the source with the same seed: the same chart.
  ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
  // Without the table the numbering begins again, so this run writes a 1001 chart beside the 1002
  // one. Only the file name may differ; the notes must match byte for byte.
  std::filesystem::remove(workbook);
  EXPECT_EQ(Import(workbook, "11"), 0) << out_.str();
  EXPECT_TRUE(Read(notes_ / "1001_Beat One_BY_Test_Band.txt") == chart)
      << "a new workbook starts at index 1001";
}

TEST_F(QuorImportTest, UnreadableTableImportsNothingAndKeepsTheSources) {
  ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
  const std::filesystem::path workbook = folder_.path() / "SoundData.xlsx";
  std::ofstream(workbook) << "not a workbook";
  EXPECT_EQ(Import(workbook), 1);
  EXPECT_THAT(out_.str(), HasSubstr("the song table can not be read; nothing was imported"));
  EXPECT_TRUE(std::filesystem::exists(Song("Beat One by Test-Band")));
  // The absent folder shows that the run stopped before it made any place for its output.
  EXPECT_FALSE(std::filesystem::exists(notes_));
}

TEST_F(QuorImportTest, BadCommandLinesExitWithTwo) {
  std::ostringstream out, err;
  // The table, song and chart options are absent too, yet the message has to name the unknown
  // option.
  EXPECT_EQ(RunQuorImport({"--source", source_.string(), "--fast"}, Content(), out, err), kImportExitUsage);
  EXPECT_THAT(err.str(), HasSubstr("unknown option '--fast'"));
  EXPECT_THAT(err.str(), HasSubstr("usage: quor-import"));
  err.str("");
  EXPECT_EQ(RunQuorImport({"--source", (folder_.path() / "none").string(), "--table", "t.txt", "--songs", "s",
                           "--notes", "n"},
                          Content(), out, err),
            kImportExitUsage);
  EXPECT_THAT(err.str(), HasSubstr("is not a folder"));
  EXPECT_EQ(RunQuorImport({"--help"}, Content(), out, err), 0);
}

}  // namespace

namespace {

// With the error_code form, a folder that does not exist gives an empty list instead of an
// exception, so an empty result covers both a folder with nothing in it and one that was never
// made. Directory order is unspecified, hence the sort.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// status follows symlinks, so for a link this is the mode of its target. The mask leaves the
// permission bits with the set-id and sticky bits.
unsigned ModeOf(const std::filesystem::path& path) {
  return static_cast<unsigned>(std::filesystem::status(path).permissions()) & 07777;
}

// Captions, field names, then one row. Its id of 9 does not count as a numbered song, so the first
// import into this table gets index 1001.
constexpr const char* kSmallTable = "SongId\tName\tFile\nSongId\tName\tFile\n9\tLast\tlast\n";

}  // namespace

// Names and tables that would corrupt the song table, and tables that can not take rows, are refused
// before any source is touched: no row, no song, no chart, every source where it was.
TEST_F(QuorImportTest, WhatWouldCorruptTheTableIsRefusedAndNothingIsTouched) {
  struct Case {
    const char* name;
    std::string sourceName;  // the one music file (real audio)
    std::string table;       // bytes of the table file; "" for none
    unsigned tableMode;
    const char* report;
    int exitCode;
  };
  // A bad file name skips that file and leaves exit code 0; a bad table ends the run with 1. The
  // binary table states its length of 18 because a string made from the bare literal would end at
  // the first zero byte, after four characters.
  const Case cases[] = {
      {"a line feed in the file name", "Beat\nOne by Band", kSmallTable, 0644,
       "skipped  Beat\\nOne by Band.mp3: a control character in the name", 0},
      {"a carriage return in the file name", "Beat One\r by Band", kSmallTable, 0644,
       "Beat One\\r by Band.mp3: a control character", 0},
      {"an escape sequence in the file name", "\x1b[2JBeat by Band", kSmallTable, 0644, "\\x1b[2JBeat by Band.mp3", 0},
      {"a table without song columns", "Beat One by Band", "a\tb\nc\td\ne\tf\n", 0644,
       "is not a song table: it has no column \"SongId\"; nothing was imported", 1},
      {"a table of captions alone", "Beat One by Band", "captions only\n", 0644,
       "is not a song table: it has no field names; nothing was imported", 1},
      {"a table that is not text", "Beat One by Band", std::string("PK\x03\x04\0\0\xff\xfe binary\n\0\n", 18), 0644,
       "the song table can not be read; nothing was imported", 1},
      {"a read-only table", "Beat One by Band", kSmallTable, 0444, "is read-only; nothing was imported", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test folder, so the files of the previous case have to go, or the checks
    // for empty folders would judge the wrong run.
    for (const auto& folder : {source_, songs_, notes_}) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(source_);
    ASSERT_TRUE(WriteMono(Song(c.sourceName), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
    const std::filesystem::path table = folder_.path() / "SoundData.txt";
    // A table left read-only by one case could not be opened for writing by the next, so the
    // owner's rights come back first. The case's own mode is set only after the bytes are written,
    // for the same reason.
    if (std::filesystem::exists(table)) std::filesystem::permissions(table, std::filesystem::perms::owner_all);
    std::ofstream(table, std::ios::binary | std::ios::trunc) << c.table;
    std::filesystem::permissions(table, std::filesystem::perms(c.tableMode));

    EXPECT_EQ(Import(table), c.exitCode) << out_.str();
    EXPECT_THAT(out_.str(), HasSubstr(c.report));
    EXPECT_EQ(out_.str().find('\x1b'), std::string::npos) << "no raw control character reaches the terminal";
    EXPECT_EQ(Read(table), c.table) << "the table is as it was";
    EXPECT_TRUE(std::filesystem::exists(Song(c.sourceName))) << "the source stays";
    EXPECT_TRUE(Names(songs_).empty());
    EXPECT_TRUE(Names(notes_).empty());
  }
}

// A symlinked table is written where it really is and keeps its mode; a table that refuses the rows
// at the end (a workbook with merged cells) takes back the songs and charts of the run.
TEST_F(QuorImportTest, TheTableIsWrittenAtItsRealPlaceOrTheRunTakesBackItsFiles) {
  struct Case {
    const char* name;
    const char* real;  // the table's real file, under the test folder
    bool linked;
    bool merged;  // a workbook whose merged cells refuse new rows
    int exitCode;
  };
  const Case cases[] = {
      {"a symlinked text table", "real/SoundData.txt", true, false, 0},
      {"a symlinked workbook", "real/SoundData.xlsx", true, false, 0},
      {"a workbook that refuses the rows", "SoundData.xlsx", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& folder : {source_, songs_, notes_, folder_.path() / "real"}) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(source_);
    std::filesystem::create_directories(folder_.path() / "real");
    ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
    const std::filesystem::path real = folder_.path() / c.real;
    std::filesystem::remove(real);
    if (real.extension() == ".txt") {
      std::ofstream(real, std::ios::binary) << kSmallTable;
    } else {
      lxw_workbook* book = workbook_new(real.c_str());
      lxw_worksheet* sheet = workbook_add_worksheet(book, "SoundData");
      const char* names[] = {"SongId", "Name", "File"};
      for (lxw_col_t col = 0; col < 3; ++col) {
        worksheet_write_string(sheet, 0, col, names[col], nullptr);
        worksheet_write_string(sheet, 1, col, names[col], nullptr);
      }
      worksheet_write_number(sheet, 2, 0, 9, nullptr);
      // Merges columns 0 and 1 of row 3, just below the single data row. The file is still a valid
      // workbook, so the run gets as far as making songs and charts before the rows are refused.
      if (c.merged) worksheet_merge_range(sheet, 3, 0, 3, 1, "merged", nullptr);
      ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    }
    // With the common umask of 022 a newly made file would get 0644, so a table replaced without
    // copying its mode shows up in the check below.
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    const std::filesystem::path table = folder_.path() / ("link" + real.extension().string());
    // Removes the link itself and not the table it points to. create_symlink would throw if the
    // name were still taken.
    std::filesystem::remove(table);
    if (c.linked) std::filesystem::create_symlink(real, table);
    const std::string before = Read(real);

    EXPECT_EQ(Import(c.linked ? table : real), c.exitCode) << out_.str();
    EXPECT_EQ(ModeOf(real), 0640u);
    for (const std::string& name : Names(real.parent_path()))
      EXPECT_FALSE(name.starts_with('.')) << "a temporary file beside the table: " << name;
    if (c.linked) {
      // Renaming a finished file onto the link's path would replace the link with a plain file, so
      // the save has to land on the link's target.
      EXPECT_TRUE(std::filesystem::is_symlink(table)) << "the link stays a link";
      // Opened by its real path, so the rows are proven to be there. The two expected rows are the
      // one with id 9 and the new one.
      const std::unique_ptr<SongTableFile> file = SongTableFile::Open(real);
      const std::optional<SongTableContent> content = file->Read();
      ASSERT_TRUE(content);
      EXPECT_EQ(content->rows.size(), 2u) << "the row went into the real table";
      EXPECT_FALSE(std::filesystem::exists(Song("Beat One by Test-Band")));
    } else {
      EXPECT_THAT(out_.str(), HasSubstr("no rows added, their songs and charts removed, the sources stay"));
      // Comparing bytes instead of parsed rows also catches a workbook that was saved again with
      // the same content.
      EXPECT_EQ(Read(real), before);
      EXPECT_TRUE(Names(songs_).empty()) << "no song without its row";
      EXPECT_TRUE(Names(notes_).empty()) << "no chart without its row";
      EXPECT_TRUE(std::filesystem::exists(Song("Beat One by Test-Band")));
    }
  }
}

// After a kill: between the table save and the source removal the next run finds the song in the
// table and only removes the source; temporaries of killed writes and work folders are cleared.
TEST_F(QuorImportTest, ARunAfterAKillNeitherDuplicatesRowsNorKeepsLeftovers) {
  const std::filesystem::path table = folder_.path() / "SoundData.txt";
  std::ofstream(table, std::ios::binary) << kSmallTable;
  ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
  // Kept because the import deletes the source. Writing the same bytes back later makes it the
  // same song again, not just a file of the same name.
  const std::string audio = Read(Song("Beat One by Test-Band"));
  ASSERT_EQ(Import(table), 0) << out_.str();
  const std::string afterFirst = Read(table);

  // The state a kill leaves: the source back (its removal never ran), half-written temporaries beside
  // the table and in the song folder, and the work folder of the killed run.
  std::ofstream(Song("Beat One by Test-Band"), std::ios::binary) << audio;
  std::ofstream(folder_.path() / ".SoundData.txt.tmp-K1lled") << "half a table";
  std::ofstream(songs_ / ".1002_X_BY_Y.mp3.tmp-K1lled") << "half a song";
  // This folder lies in the system's temporary directory, outside folder_, so the listing of the
  // test folder can not show it and it needs its own check.
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "quor-import-K1lled";
  std::filesystem::create_directories(work);
  std::ofstream(work / "chart.txt") << "half a chart";

  EXPECT_EQ(Import(table), 0) << out_.str();
  EXPECT_THAT(out_.str(), HasSubstr("already in the table as 1001_Beat One_BY_Test_Band; source removed"));
  EXPECT_EQ(Read(table), afterFirst) << "no second row";
  EXPECT_FALSE(std::filesystem::exists(Song("Beat One by Test-Band")));
  // The exact list also proves that the dotted temporary is gone. Names sorts by byte value, so
  // capitals come before the lower-case source, and Songs before SoundData.txt because n is below
  // u.
  EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"Notes", "Songs", "SoundData.txt", "source"}));
  EXPECT_EQ(Names(songs_), std::vector<std::string>{"1001_Beat One_BY_Test_Band.mp3"});
  EXPECT_FALSE(std::filesystem::exists(work));

  // A different song of the same name is no duplicate: it gets its own row.
  ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(41, Grid(1.2, 40, 0.4))));
  // The new file lasts 41 seconds against 40 for the first, so the name matches and the content
  // does not.
  EXPECT_EQ(Import(table), 0) << out_.str();
  EXPECT_THAT(out_.str(), HasSubstr("1 rows added"));
}

// The work folder is private and random: one that another user made under the name a seed once
// chose, with a symlink at the chart's name, is never written through.
TEST_F(QuorImportTest, APlantedWorkFolderIsNeverUsed) {
  // Import gets the same seed, 3, further down. The first number drawn here therefore gives the
  // folder name a run would pick if it took the name from its seed.
  eng::RandomSource seeded(3);
  const std::filesystem::path planted =
      std::filesystem::temp_directory_path() / ("quor-import-" + std::to_string(seeded.NextUInt()));
  // A folder left by an earlier, interrupted test run would make create_symlink throw.
  std::filesystem::remove_all(planted);
  std::filesystem::create_directories(planted);
  const std::filesystem::path victim = folder_.path() / "victim.txt";
  std::ofstream(victim) << "the user's own file";
  // No table exists yet, so the song gets index 1001 and its chart exactly this name. Opening that
  // path for writing would follow the link and overwrite the victim file.
  std::filesystem::create_symlink(victim, planted / "1001_Beat One_BY_Test_Band.txt");
  ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));

  EXPECT_EQ(Import(folder_.path() / "SoundData.txt", "3"), 0) << out_.str();
  EXPECT_EQ(Read(victim), "the user's own file");
  // The victim's text would also be intact if the link had been deleted or replaced, so the link
  // is checked as well.
  EXPECT_TRUE(std::filesystem::is_symlink(planted / "1001_Beat One_BY_Test_Band.txt"));
  std::filesystem::remove_all(planted);
}

// Each file's line says what is wrong with it, not what a decoder guessed.
TEST_F(QuorImportTest, EachRefusedFileIsToldWhatIsWrongWithIt) {
  struct Case {
    const char* stem;
    double seconds;  // of real audio; 0 for bytes that are no audio
    const char* report;
    const char* logged;  // "" when nothing is logged
  };
  // The second case is half a second under the limit: a length rounded up to whole seconds before
  // the comparison would let it through.
  const Case cases[] = {
      {"One Second by Band", 1, "shorter than 30 s; left in place", ""},
      {"Half Minute Less by Band", 29.5, "shorter than 30 s; left in place", ""},
      {"Garbage by Band", 0, "can not be read as audio; left in place",
       "not audio in a format the decoder reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    std::filesystem::remove_all(source_);
    std::filesystem::create_directories(source_);
    if (c.seconds > 0) {
      // The bounds follow from the length, so the hits fit even the one-second clip, where they
      // lie between 0.2 and 0.8.
      ASSERT_TRUE(WriteMono(Song(c.stem), SF_FORMAT_MPEG, DrumHits(c.seconds, Grid(0.2, c.seconds - 0.2, 0.4))));
    } else {
      std::ofstream(Song(c.stem), std::ios::binary) << std::string(6000, '\x55');
    }
    // Set up before the import so that what is logged during the run is caught.
    eng::LogCapture log;
    Import(folder_.path() / "SoundData.txt");
    EXPECT_THAT(out_.str(), HasSubstr(std::string(c.stem) + ".mp3: " + c.report));
    for (const eng::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("possibly a pipe"), std::string::npos);
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(eng::LogChannel::Error, c.logged));
    }
  }
}
