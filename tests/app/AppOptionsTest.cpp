/*
 * Checks the command-line parser: a good line yields options, a bad one yields none and an error
 * that tells the reason. Each call starts from the defaults, so a flag given in one call does not
 * carry over to the next.
 */
#include "app/quor/AppOptions.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(AppOptions, ReadsEveryFlag) {
  auto parsed = ParseAppOptions({"--headless", "--frames", "120", "--data", "/tmp/d", "--content", "/tmp/c"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->frames, 120);
  EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
  EXPECT_EQ(parsed.options->contentDir, "/tmp/c");

  parsed = ParseAppOptions({"--script", "play.txt", "--size", "270x480"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->scriptFile, "play.txt");
  EXPECT_EQ(parsed.options->width, 270);
  EXPECT_EQ(parsed.options->height, 480);
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_FALSE(parsed.options->autoplay);

  EXPECT_FALSE(parsed.options->seed);

  parsed = ParseAppOptions({"--autoplay", "--seed", "7"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->autoplay);
  EXPECT_EQ(parsed.options->seed, 7u);
}

TEST(AppOptions, RejectsBadCommandLinesWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A number must be used up whole and fit its type: 12x leaves a rest, 99999999999 exceeds 32
  // bits. For --size, form and range fail apart: 2147483647 still fits an int and gets the range
  // message, 99999999999 does not and gets the form message. In the last row the escape byte must
  // come back as visible text, so that printing the error cannot drive the terminal.
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "whole number"},
      {{"--frames", "12x"}, "whole number"},
      {{"--frames", "99999999999"}, "whole number"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--data"}, "--data needs a value"},
      {{"--content", ""}, "--content needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--size", "540"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "0x960"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "540x"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "540x960x2"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "100000x100000"}, "from 1x1 to 8192x8192"},
      {{"--size", "8193x960"}, "from 1x1 to 8192x8192"},
      {{"--size", "540x2147483647"}, "from 1x1 to 8192x8192"},
      {{"--size", "540x99999999999"}, "--size takes WIDTHxHEIGHT"},
      {{"--fr\x1b[2James"}, "unknown option '--fr\\x1b[2James'"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseAppOptions(c.args);
    EXPECT_FALSE(parsed.options) << c.args[0];
    // Looks for a part of the message, so a row needs only its telling words.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace quor
