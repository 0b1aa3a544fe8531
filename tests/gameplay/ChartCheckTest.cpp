/*
 * Checks that notes which cannot be played are removed from the chart in place, with their number
 * returned.
 */
#include "gameplay/ChartCheck.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"

namespace {

NoteData Note(int line, int start) {
  NoteData n;
  n.Line = line;
  n.StartTime = start;
  return n;
}

TEST(ChartCheckTest, NotesBeyondTheClipOrOutsideTheLanesAreDroppedWithOneLogLine) {
  std::vector<NoteData> notes{Note(1, 0), Note(0, 100), Note(4, 200), Note(5, 300), Note(2, 9000), Note(3, 10000)};
  eng::LogCapture log;
  // 9.5 s is 9500 ms: lanes 0 and 5 go, as does the note at 10000, while 9000 stays.
  EXPECT_EQ(DropUnplayableNotes(notes, 9.5, "song"), 3);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].StartTime, 0);
  EXPECT_EQ(notes[1].StartTime, 200);
  EXPECT_EQ(notes[2].StartTime, 9000);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ChartCheckTest, APlayableChartIsLeftAloneAndAnUnknownLengthChecksOnlyLanes) {
  std::vector<NoteData> notes{Note(1, 0), Note(4, 99000)};
  eng::LogCapture log;
  // A length of 0 switches the time check off, so 99000 survives.
  EXPECT_EQ(DropUnplayableNotes(notes, 0, "song"), 0);
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
