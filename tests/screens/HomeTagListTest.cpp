/*
 * Checks which rows the home list gives for each tag and how tall they are. A small fixed song
 * table and a few facts (games played, group name, favourite lookup) go into HomeTagList::Build,
 * and the mix of songs and marker rows that comes back is flattened to strings, so one comparison
 * covers both filtering and order. Row heights are checked apart, as they depend on entry and tag
 * together.
 */
#include "screens/HomeTagList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A row: id, SortId, Tag, SongType, Hard, Section.
SongData Row(int id, int sort, int tag, int type, int hard, int section = 0) {
  SongData s;
  s.SongId = id;
  s.SortId = sort;
  s.Tag = tag;
  s.SongType = type;
  s.Hard = hard;
  s.Section = section;
  return s;
}

// SortId differs from id order: sorted by it the ids run 11, 12, 10, 14, 13, so a list left in
// table order cannot pass for a sorted one.
const std::vector<SongData> kSongs = {
    Row(10, 3, 1, 0, 1), Row(11, 1, 2, 2, 2), Row(12, 2, 2, 0, 3), Row(13, 5, 0, 2, 4), Row(14, 4, 1, 0, 2),
};

// Songs by id, markers by name.
std::vector<std::string> Names(const std::vector<HomeListEntry>& entries) {
  std::vector<std::string> out;
  for (const HomeListEntry& e : entries) {
    if (const SongData* s = SongOf(e)) {
      out.push_back(std::to_string(s->SongId));
      continue;
    }
    // Songs have already continued, so the entry holds a marker here; std::get would throw on a
    // song.
    switch (std::get<MainWndCellType>(e)) {
      case MainWndCellType::diy: out.emplace_back("diy"); break;
      case MainWndCellType::favourite: out.emplace_back("favourite"); break;
      case MainWndCellType::favouriteFlag: out.emplace_back("favouriteFlag"); break;
      case MainWndCellType::reward: out.emplace_back("reward"); break;
      default: out.emplace_back("?"); break;
    }
  }
  return out;
}

struct TagCase {
  int tag;
  int gamesPlayed;
  std::string group;
  std::vector<std::string> expected;
};

TEST(HomeTagList, EachTagKeepsAndOrdersItsSongs) {
  const std::set<int> favourites = {12, 10};
  // The reward marker needs both a played game and the star5 group, so each is missing once. Tag 5
  // keeps the songs with Hard 2, higher id first: 14, then 11.
  const std::vector<TagCase> cases = {
      {0, 0, "star5", {"11", "12", "10", "14", "13"}},
      {0, 1, "star5", {"reward", "11", "12", "10", "14", "13"}},
      {0, 1, "base", {"11", "12", "10", "14", "13"}},
      {1, 1, "star5", {"11", "12"}},
      {2, 0, "", {"11", "13"}},
      {3, 0, "", {"diy", "favouriteFlag", "12", "10", "favourite"}},
      {4, 0, "", {"14", "10"}},
      {5, 0, "", {"14", "11"}},
      {6, 0, "", {"12"}},
      {7, 0, "", {"13"}},
      {9, 0, "", {"10", "11", "12", "13", "14"}},
  };
  for (const TagCase& c : cases) {
    const HomeTagFacts facts{c.gamesPlayed, c.group, [&](int id) { return favourites.contains(id); }, nullptr};
    EXPECT_EQ(Names(HomeTagList::Build(c.tag, kSongs, facts)), c.expected) << "tag " << c.tag << " group " << c.group;
  }
}

TEST(HomeTagList, FavouritesWithoutALookupAreEmptyAndAnEmptyTableGivesOnlyMarkers) {
  EXPECT_EQ(Names(HomeTagList::Build(3, kSongs, {})), (std::vector<std::string>{"diy", "favouriteFlag", "favourite"}));
  EXPECT_TRUE(HomeTagList::Build(0, {}, {}).empty());
}

TEST(HomeTagList, RowHeights) {
  const auto song = [](int section) { return HomeListEntry(std::make_shared<const SongData>(Row(1, 1, 0, 0, 1, section))); };
  struct Case {
    HomeListEntry entry;
    int tag;
    float height;
  };
  // On tag 0 a song's Section sets its height (1 gives 700, 2 and 5 give 800); on tag 1 the same
  // sections give 260.
  const std::vector<Case> cases = {
      {MainWndCellType::favouriteFlag, 3, 170}, {MainWndCellType::reward, 0, 195}, {MainWndCellType::diy, 3, 260},
      {song(1), 0, 700}, {song(2), 0, 800}, {song(5), 0, 800}, {song(0), 0, 260}, {song(1), 1, 260}, {song(2), 1, 260},
  };
  for (const Case& c : cases) EXPECT_EQ(HomeTagList::RowHeight(c.entry, c.tag), c.height) << "tag " << c.tag;
}

}  // namespace
