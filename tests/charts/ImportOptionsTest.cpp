/*
 * Checks how ParseImportOptions turns an argument list into settings, an error or a help request.
 * kRequired holds the four options that must be present, and With appends extra ones to a copy, so
 * a case differs from a valid line only by what it adds. Cases about a missing or wrong required
 * option spell out their whole list.
 */
#include "charts/ImportOptions.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kRequired = {"--source", "in", "--table", "t/SoundData.xlsx",
                                            "--songs",  "s",  "--notes", "n"};

std::vector<std::string> With(std::vector<std::string> extra) {
  std::vector<std::string> args = kRequired;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(ImportOptionsTest, ReadsEveryFlag) {
  // Covers both spellings of a value: joined by an equals sign and as the next argument.
  const ParsedImportOptions parsed = ParseImportOptions(With({"--height=2400", "--seed", "17"}));
  ASSERT_TRUE(parsed.settings) << parsed.error;
  EXPECT_EQ(parsed.settings->sourceDir, "in");
  EXPECT_EQ(parsed.settings->table, "t/SoundData.xlsx");
  EXPECT_EQ(parsed.settings->songsDir, "s");
  EXPECT_EQ(parsed.settings->notesDir, "n");
  EXPECT_EQ(parsed.settings->height, 2400);
  EXPECT_EQ(parsed.settings->seed, 17u);

  const ParsedImportOptions defaults = ParseImportOptions(kRequired);
  ASSERT_TRUE(defaults.settings);
  EXPECT_EQ(defaults.settings->height, 1920);
  // A run without --seed must be distinguishable from one that names a seed.
  EXPECT_FALSE(defaults.settings->seed);
}

TEST(ImportOptionsTest, BadLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Each text only has to occur somewhere in the message, so a case may give just its start, as
  // the 12px one does. The largest seed is 2^32 - 1, and an empty value after the equals sign
  // counts as no value.
  const Case cases[] = {
      {With({"--fast"}), "unknown option '--fast'"},
      {With({"--height"}), "--height needs a value"},
      {With({"--height", "0"}), "--height wants a whole number above 0, not '0'"},
      {With({"--height", "12px"}), "--height wants a whole number above 0"},
      {With({"--seed", "-1"}), "--seed wants a whole number from 0 to 4294967295"},
      {With({"--seed="}), "--seed needs a value"},
      {{"--source", "in", "--table", "t.txt", "--songs", "s"}, "--notes is missing"},
      {{"--table", "t.txt", "--songs", "s", "--notes", "n"}, "--source is missing"},
      {{"--source", "in", "--table", "t.csv", "--songs", "s", "--notes", "n"},
       "--table must name a .txt table"},
  };
  for (const Case& c : cases) {
    const ParsedImportOptions parsed = ParseImportOptions(c.args);
    EXPECT_FALSE(parsed.settings) << c.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

TEST(ImportOptionsTest, HelpNeedsNothingElse) {
  const ParsedImportOptions parsed = ParseImportOptions({"--help"});
  EXPECT_TRUE(parsed.help);
  EXPECT_FALSE(parsed.settings);
}

}  // namespace
