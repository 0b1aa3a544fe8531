/*
 * Holds the catalogue to its limits and checks lookup by name. Names, titles, styles and seeds go
 * into sets, where a duplicate makes the set smaller than the song list.
 */
#include "tools/songgen/SongCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quor::songgen {
namespace {

TEST(SongCatalogue, EightDistinctSongsWithinTheAskedRanges) {
  std::vector<SongSpec> songs = SongCatalogue();
  ASSERT_EQ(songs.size(), 8u);
  std::set<std::string> names, titles;
  std::set<Style> styles;
  std::set<uint64_t> seeds;
  for (const SongSpec& song : songs) {
    names.insert(song.name);
    titles.insert(song.title);
    styles.insert(song.style);
    seeds.insert(song.seed);
    EXPECT_GE(song.seconds, 90.0) << song.name;
    EXPECT_LE(song.seconds, 150.0) << song.name;
    EXPECT_GE(song.bpm, 80.0) << song.name;
    EXPECT_LE(song.bpm, 170.0) << song.name;
    EXPECT_FALSE(song.title.empty()) << song.name;
    // File stems become file names in the shipped content: plain lower-case words only.
    EXPECT_FALSE(song.name.empty());
    // Spaces, dots, capitals and path separators are all refused, and the explicit ranges do not
    // depend on the locale.
    EXPECT_TRUE(std::all_of(song.name.begin(), song.name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    })) << song.name;
  }
  EXPECT_EQ(names.size(), songs.size());
  EXPECT_EQ(titles.size(), songs.size());
  EXPECT_EQ(styles.size(), songs.size()) << "every song has its own style";
  EXPECT_EQ(seeds.size(), songs.size());
  // The loop only keeps tempos inside 80 to 170; this requires both ends to be used. The iterators
  // can be dereferenced because the list was asserted to hold eight songs.
  auto [slowest, fastest] = std::minmax_element(
      songs.begin(), songs.end(), [](const SongSpec& a, const SongSpec& b) { return a.bpm < b.bpm; });
  EXPECT_EQ(slowest->bpm, 80.0);
  EXPECT_EQ(fastest->bpm, 170.0);
}

TEST(SongCatalogue, FindsSongsByFileStemOnly) {
  for (const SongSpec& song : SongCatalogue()) {
    std::optional<SongSpec> found = FindSong(song.name);
    ASSERT_TRUE(found) << song.name;
    // Titles and seeds are unique across the catalogue, so a match on both means the right song
    // came back.
    EXPECT_EQ(found->title, song.title);
    EXPECT_EQ(found->seed, song.seed);
  }
  // Lookup does not ignore case, swap spaces for underscores or strip an extension.
  EXPECT_FALSE(FindSong("Neon Steps"));
  EXPECT_FALSE(FindSong("neon_steps.mp3"));
  EXPECT_FALSE(FindSong(""));
}

}  // namespace
}  // namespace quor::songgen
