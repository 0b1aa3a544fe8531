/*
 * Checks how a song's table row is built from its file name and then completed. GetSongDataStr
 * makes a tab-separated row with placeholders and hands back the name shared by song and chart;
 * CompleteRow later fills the placeholders in that same string from the note count and the length,
 * and returns the density. TempSongData::Sort orders finished rows by that density. Cells splits a
 * row so that the tests can address cells by position.
 */
#include "charts/SongDataStr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "charts/TempSongData.h"
#include "engine/kernel/Random.h"

namespace {

using ::testing::ElementsAre;

// Keeps empty cells and adds whatever follows the last tab, so a row "a", tab, "b", tab gives
// three cells: "a", "b" and an empty one.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  size_t begin = 0;
  for (size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', begin)) {
    cells.push_back(row.substr(begin, tab - begin));
    begin = tab + 1;
  }
  cells.push_back(row.substr(begin));  // after the trailing tab: empty
  return cells;
}

TEST(SongDataStrTest, RowFromAFileNameHasItsCellsAndPlaceholders) {
  eng::RandomSource random(1);
  std::string noteName;
  const std::string row =
      SongDataStr::GetSongDataStr("Some-Title by The-Artist [web].mp3", 1001, " [web].mp3", random, noteName);
  EXPECT_EQ(noteName, "1001_Some_Title_BY_The_Artist");
  const std::vector<std::string> cells = Cells(row);
  ASSERT_EQ(cells.size(), 21u) << "twenty cells, each followed by a tab";
  EXPECT_EQ(cells.back(), "");
  EXPECT_TRUE(cells[6] == "2" || cells[6] == "1");
  EXPECT_THAT(std::vector<std::string>(cells.begin(), cells.begin() + 6),
              ElementsAre("11001", "1", "Some Title", "The Artist", "0", "RewardNum"));
  // Covers cells 7 to 19; end() - 1 leaves out the empty cell after the trailing tab. Cell 6 is
  // drawn at random and was checked on its own.
  EXPECT_THAT(std::vector<std::string>(cells.begin() + 7, cells.end() - 1),
              ElementsAre("1000", "+CardType-", "0", noteName, "+starTime-", "+PortalOver-", "1001,1002", "5",
                          noteName, "20", "0", "15", "0"));
}

TEST(SongDataStrTest, NamesAndAuthorsAreTitleCased) {
  struct Case {
    const char* file;
    const char* noteName;
    const char* name;
    const char* author;
  };
  // The note name turns dashes into underscores and keeps the case. The shown names turn a dash or
  // single underscore into a blank and a double underscore into "&", and raise only the first
  // letter of a word, not one after an apostrophe. Without " by " the author is empty.
  const Case cases[] = {
      {"night-DRIVE by dj_KOOL__the-crew.mp3", "1001_night_DRIVE_BY_dj_KOOL__the_crew", "Night DRIVE",
       "Dj KOOL&The Crew"},
      {"no author here.mp3", "1001_no author here_BY_", "No Author Here", ""},
      {"it's-fine by o'brien.mp3", "1001_it's_fine_BY_o'brien", "It's Fine", "O'brien"},
  };
  for (const Case& c : cases) {
    eng::RandomSource random(1);
    std::string noteName;
    const std::vector<std::string> cells =
        Cells(SongDataStr::GetSongDataStr(c.file, 1001, ".mp3", random, noteName));
    EXPECT_EQ(noteName, c.noteName) << c.file;
    EXPECT_EQ(cells[2], c.name) << c.file;
    EXPECT_EQ(cells[3], c.author) << c.file;
  }
}

TEST(SongDataStrTest, FourInFiveSongsUnlockByVideo) {
  // One source serves the whole loop: seeding it anew for each row would repeat a single draw and
  // give 0 or 1000. The fixed seed makes the count repeatable.
  eng::RandomSource random(5);
  int byVideo = 0;
  for (int i = 0; i < 1000; ++i) {
    std::string noteName;
    byVideo += Cells(SongDataStr::GetSongDataStr("a by b.mp3", 1001, ".mp3", random, noteName))[6] == "2";
  }
  EXPECT_NEAR(byVideo, 800, 50);
}

TEST(SongDataStrTest, DensityRatesTheSong) {
  struct Case {
    int notes;
    float seconds;
    int density;
    int card;
    int reward;
  };
  // Density is notes * 60 / seconds, so 298 notes in 120 seconds give 149. The cases sit on both
  // sides of the steps: 150 reaches card 3, 135 reaches card 2, and 134 falls to card 1, as does a
  // song without notes.
  const Case cases[] = {{300, 120, 150, 3, 500},
                        {298, 120, 149, 2, 400},
                        {270, 120, 135, 2, 400},
                        {268, 120, 134, 1, 300},
                        {0, 60, 0, 1, 300}};
  for (const Case& c : cases) {
    eng::RandomSource random(1);
    std::string noteName;
    std::string row = SongDataStr::GetSongDataStr("a by b.mp3", 1001, ".mp3", random, noteName);
    EXPECT_EQ(SongDataStr::CompleteRow(row, c.notes, c.seconds), c.density);
    const std::vector<std::string> cells = Cells(row);
    EXPECT_EQ(cells[8], std::to_string(c.card)) << c.notes;
    EXPECT_EQ(cells[5], std::to_string(c.reward)) << c.notes;
  }
}

TEST(SongDataStrTest, StarMarksAndEndComeFromTheLength) {
  eng::RandomSource random(1);
  std::string noteName;
  std::string row = SongDataStr::GetSongDataStr("a by b.mp3", 1001, ".mp3", random, noteName);
  SongDataStr::CompleteRow(row, 200, 100);
  const std::vector<std::string> cells = Cells(row);
  // For 100 seconds the marks lie at 35, 65 and 90 percent, in milliseconds; the end is the length
  // plus 2 seconds.
  EXPECT_EQ(cells[11], "35000,65000,90000");
  EXPECT_EQ(cells[12], "102000");
  EXPECT_EQ(row.find_first_of("+-"), std::string::npos) << "no placeholder is left: " << row;
}

TEST(SongDataStrTest, RowsSortByDensityKeepingTheOrderOfEqualOnes) {
  std::vector<TempSongData> rows;
  // The first pair fixes the element type for the braced ones after it. "b" and "d" tie at 120,
  // which an unstable sort could swap.
  for (auto [text, density] : {std::pair{"a", 140}, {"b", 120}, {"c", 160}, {"d", 120}}) {
    rows.emplace_back();
    rows.back().songDataStr = text;
    rows.back().noteNumPerMinutes = density;
  }
  TempSongData::Sort(rows);
  std::vector<std::string> order;
  for (const TempSongData& row : rows) order.push_back(row.songDataStr);
  EXPECT_THAT(order, ElementsAre("b", "d", "a", "c"));
}

}  // namespace
