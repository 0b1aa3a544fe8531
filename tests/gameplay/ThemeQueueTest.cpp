/*
 * Checks that the queue takes the first note of each run of one background mark and drops notes
 * marked 0 or -1.
 */
#include "gameplay/ThemeQueue.h"

#include <gtest/gtest.h>

namespace {

NoteData Note(int start, int background) {
  NoteData n;
  n.StartTime = start;
  n.Background = background;
  return n;
}

TEST(ThemeQueueTest, RunsOfOneMarkCountOnceAndUnmarkedNotesAreSkipped) {
  // The unmarked note at 300 doesn't end the run of 2, so 400 adds nothing.
  const std::vector<NoteData> notes{Note(0, 0), Note(100, 2), Note(200, 2), Note(300, 0), Note(400, 2),
                                    Note(500, 3), Note(600, 1), Note(700, -1), Note(800, 1)};
  const auto queue = BuildThemeQueue(notes);
  std::vector<std::pair<int, int>> got;
  for (const NoteData& n : queue) got.emplace_back(n.StartTime, n.Background);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{100, 2}, {500, 3}, {600, 1}}));
  EXPECT_TRUE(BuildThemeQueue({Note(0, 0)}).empty());
}

}  // namespace
