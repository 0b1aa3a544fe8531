/*
 * Follows the command line from arguments to the songs it selects. ParseSongGenOptions gives
 * either options or an error text, and SelectSongs applies the options to the catalogue, filtering
 * by name and replacing seeds. The selection test fills in SongGenOptions by hand, so it does not
 * depend on parsing.
 */
#include "tools/songgen/SongGenOptions.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/songgen/SongCatalogue.h"

namespace quor::songgen {
namespace {

TEST(SongGenOptions, ReadsEveryFlag) {
  auto parsed =
      ParseSongGenOptions({"--out", "/tmp/songs", "--seed", "42", "--only", "neon_steps", "--format", "wav"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->outDir, "/tmp/songs");
  EXPECT_EQ(parsed.options->seed, 42u);
  EXPECT_EQ(parsed.options->only, "neon_steps");
  EXPECT_EQ(parsed.options->format, FileFormat::Wav);

  auto defaults = ParseSongGenOptions({"--out", "songs"});
  ASSERT_TRUE(defaults.options);
  // An absent seed is distinct from a seed of 0, and leaves the songs with their catalogue seeds.
  EXPECT_FALSE(defaults.options->seed);
  EXPECT_TRUE(defaults.options->only.empty());
  EXPECT_EQ(defaults.options->format, FileFormat::Mp3);

  auto help = ParseSongGenOptions({"--help"});
  ASSERT_TRUE(help.options) << "help needs no --out";
  EXPECT_TRUE(help.options->help);
}

TEST(SongGenOptions, RejectsBadCommandLinesWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each error is a fragment to find in the message, not its full text. The 23-digit seed is above
  // the 64-bit limit of about 1.8e19 and must be refused, not wrapped.
  const Case cases[] = {
      {{}, "--out DIR is required"},
      {{"--only", "neon_steps"}, "--out DIR is required"},
      {{"--out"}, "--out needs a value"},
      {{"--out", ""}, "--out needs a value"},
      {{"--out", "d", "--seed", "x1"}, "whole number"},
      {{"--out", "d", "--seed", "-1"}, "whole number"},
      {{"--out", "d", "--seed", "99999999999999999999999"}, "whole number"},
      {{"--out", "d", "--format", "ogg"}, "mp3 or wav"},
      {{"--out", "d", "--loud"}, "unknown option '--loud'"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseSongGenOptions(c.args);
    EXPECT_FALSE(parsed.options) << (c.args.empty() ? "(none)" : c.args.back());
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

TEST(SongGenOptions, SelectsSongsAndDerivesSeeds) {
  SongGenOptions options;
  options.outDir = "d";
  std::vector<SongSpec> all = SelectSongs(options);
  ASSERT_EQ(all.size(), SongCatalogue().size());
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].seed, SongCatalogue()[i].seed);

  options.only = "quartz_rush";
  std::vector<SongSpec> one = SelectSongs(options);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].name, "quartz_rush");
  // An unknown name selects nothing; it does not fall back to the whole catalogue.
  options.only = "quartz rush";
  EXPECT_TRUE(SelectSongs(options).empty());

  // The same options object is reused, so the name filter has to go before the seed can apply to
  // all songs.
  options.only.clear();
  options.seed = 42;
  std::vector<SongSpec> reseeded = SelectSongs(options);
  std::set<uint64_t> seeds;
  for (size_t i = 0; i < reseeded.size(); ++i) {
    EXPECT_NE(reseeded[i].seed, all[i].seed);
    EXPECT_EQ(reseeded[i].seed, SelectSongs(options)[i].seed) << "the same seed, the same songs";
    EXPECT_EQ(reseeded[i].bpm, all[i].bpm) << "a seed redraws the music, not the catalogue";
    seeds.insert(reseeded[i].seed);
  }
  // If 42 were given to each song unchanged, this set would hold one seed instead of one per song.
  EXPECT_EQ(seeds.size(), reseeded.size()) << "songs stay different from each other";
  options.seed = 43;
  EXPECT_NE(SelectSongs(options)[0].seed, reseeded[0].seed);
}

}  // namespace
}  // namespace quor::songgen
