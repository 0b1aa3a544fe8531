#include "charts/QuorImport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <xlsxwriter.h>

#include <fstream>
#include <sstream>

#include "tests/support/FileText.h"
#include "charts/XlsxSongTable.h"
#include "core/tables/NoteData.h"
#include "core/tables/SongData.h"
#include "core/tables/TableParser.h"
#include "engine/kernel/Engine.h"
#include "tests/charts/ChartSignals.h"
#include "tests/harness/GameHarness.h"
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
  void SetUp() override {
    eng::Engine::Reset();
    std::filesystem::create_directories(source_);
  }
  void TearDown() override { eng::Engine::Reset(); }

  static std::filesystem::path Content() { return quor::test::GameHarness::SourceDir() / "content"; }

  // Three songs, a clip too short, a file that is no audio and a file that is no MP3.
  void FillSource() {
    ASSERT_TRUE(WriteMono(Song("Beat One by Test-Band"), SF_FORMAT_MPEG, DrumHits(40, Grid(1.2, 39, 0.4))));
    ASSERT_TRUE(WriteMono(Song("Beat Two by Test-Band"), SF_FORMAT_MPEG, DrumHits(45, Grid(1.1, 44, 0.3))));
    ASSERT_TRUE(WriteMono(Song("Beat Three by Test-Band"), SF_FORMAT_MPEG, DrumHits(35, Grid(1.3, 34, 0.6))));
    ASSERT_TRUE(WriteMono(Song("Short by Test-Band"), SF_FORMAT_MPEG, DrumHits(29, Grid(1.2, 28, 0.4))));
    std::ofstream(Song("Broken by Nobody"), std::ios::binary) << std::string(6000, '\x55');
    ASSERT_TRUE(WriteMono((source_ / "loop.wav").string(), SF_FORMAT_WAV, DrumHits(31, Grid(1.2, 30, 0.5))));
  }
  std::string Song(const std::string& stem) const { return (source_ / (stem + ".mp3")).string(); }

  int Import(const std::filesystem::path& table, const std::string& seed = "3") {
    out_.str("");
    err_.str("");
    return RunQuorImport({"--source", source_.string(), "--table", table.string(), "--songs", songs_.string(),
                          "--notes", notes_.string(), "--seed", seed},
                         Content(), out_, err_);
  }

  int Count(const std::string& verdict) const {
    std::istringstream lines(out_.str());
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.starts_with(verdict);
    return count;
  }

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
  const auto shipped = TableParser::ParseValue<SongData>(Read(table));
  ASSERT_TRUE(shipped);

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
        EXPECT_GE(note.StartTime, (*notes)[k - 1].StartTime);
      }
      if (note.Id == 1201) {
        EXPECT_GT(note.EndTime, note.StartTime);
      }
      EXPECT_LE(note.EndTime, song.PortalOver);
    }
    const int density = static_cast<int>(notes->size() * 60 / (song.PortalOver / 1000.0 - 2));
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
    for (lxw_col_t c = 0; c < 6; ++c) {
      worksheet_write_string(sheet, 0, c, names[c], nullptr);
      worksheet_write_string(sheet, 1, c, names[c], nullptr);
    }
    worksheet_write_number(sheet, 2, 0, 11001, nullptr);
    worksheet_write_string(sheet, 2, 1, "Already Here", nullptr);
    worksheet_write_number(sheet, 3, 0, 9, nullptr);
    worksheet_write_string(sheet, 3, 1, "Last", nullptr);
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
  EXPECT_FALSE(std::filesystem::exists(notes_));
}

TEST_F(QuorImportTest, BadCommandLinesExitWithTwo) {
  std::ostringstream out, err;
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
