/*
 * Runs a table of paths and a few group names through the two checks that decide whether a name
 * may be used below a folder.
 */
#include "reskit/SafePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SafePathTest, OnlyRelativePathsThatStayInsideTheirFolderAreSafe) {
  // Dots are refused only as a whole segment: "..a/b.." passes, while "a/.." fails even though it
  // would not climb above its folder.
  const std::pair<std::string, bool> cases[] = {
      {"Tables/GlobalData.txt", true},
      {"Notes/My Song (live).txt", true},
      {"Songs/1001.mp3", true},
      {"a", true},
      {"..a/b..", true},
      {"", false},
      {"/etc/passwd", false},
      {"../x", false},
      {"a/../../x", false},
      {"a/..", false},
      {"./a", false},
      {"a//b", false},
      {"a/", false},
      {"a\\b", false},
      {"a|b", false},
      {"a@b", false},
      {"C:/x", false},
      {std::string("a\0b", 3), false},
      {"a\nb", false},
      {"a\x7f", false},
  };
  for (const auto& [path, safe] : cases) EXPECT_EQ(Vantrel::IsSafeRelativePath(path), safe) << path;
}

TEST(SafePathTest, AGroupNameIsOneSafeSegment) {
  EXPECT_TRUE(Vantrel::IsSafeGroupName("config-117"));
  EXPECT_FALSE(Vantrel::IsSafeGroupName("config/117"));
  EXPECT_FALSE(Vantrel::IsSafeGroupName(".."));
  EXPECT_FALSE(Vantrel::IsSafeGroupName(""));
}

}  // namespace
