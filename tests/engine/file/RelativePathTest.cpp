/*
 * Checks which relative paths IsSafeRelativePath accepts and which texts HasControlCharacter
 * flags. Each path is judged three times, without rules and with two rule sets, so a row shows
 * exactly which verdicts a rule changes.
 */
#include "engine/file/RelativePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(RelativePathTest, TheRulesWidenOnlyWhatTheyName) {
  struct Case {
    std::string path;
    bool strict;      // no rules
    bool dotsEmpty;   // empty and "." segments allowed
    bool listChars;   // '|' refused too
  };
  // Parent segments, a leading slash, a doubled slash, a backslash and control characters stay
  // refused in all three columns. The s suffix on "a\0b" keeps all three characters; a plain
  // literal would end at the NUL and test just "a".
  const Case cases[] = {
      {"Songs/1001.mp3", true, true, true},
      {"", false, true, false},
      {"./a", false, true, false},
      {"a/./b", false, true, false},
      {"../a", false, false, false},
      {"a/..", false, false, false},
      {"/a", false, false, false},
      {"a//b", false, false, false},
      {"a\\b", false, false, false},
      {"a\nb", false, false, false},
      {"a\0b"s, false, false, false},
      {"a|b", true, true, false},
  };
  const eng::RelativePathRules dotsEmpty{.allowEmpty = true, .allowDotSegments = true, .forbidden = {}};
  const eng::RelativePathRules listChars{.allowEmpty = false, .allowDotSegments = false, .forbidden = "|"};
  for (const Case& c : cases) {
    EXPECT_EQ(eng::IsSafeRelativePath(c.path), c.strict) << c.path;
    EXPECT_EQ(eng::IsSafeRelativePath(c.path, dotsEmpty), c.dotsEmpty) << c.path;
    EXPECT_EQ(eng::IsSafeRelativePath(c.path, listChars), c.listChars) << c.path;
  }
}

TEST(RelativePathTest, ControlCharactersAreFound) {
  // DEL counts as a control character, but the UTF-8 bytes of a non-ASCII letter do not.
  const std::pair<std::string, bool> cases[] = {
      {"song.mp3", false}, {"s\nong.mp3", true}, {"s\rong", true}, {"\x1b[31m", true},
      {"a\x7f", true},     {"歌.mp3", false},    {"a\0b"s, true},
  };
  for (const auto& [text, has] : cases) EXPECT_EQ(eng::HasControlCharacter(text), has) << text;
}

}  // namespace
