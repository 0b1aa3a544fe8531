#include "gameplay/NoteSpawner.h"

#include <gtest/gtest.h>

namespace {

std::vector<NoteData> Chart(std::initializer_list<int> starts) {
  std::vector<NoteData> notes;
  for (int s : starts) {
    NoteData n;
    n.StartTime = s;
    n.Line = 1;
    notes.push_back(n);
  }
  return notes;
}

SpawnClock At(double songTime) {
  SpawnClock clock;
  clock.songTime = songTime;
  clock.createOffset = 1.0f;
  clock.blankTime = 2.0f;
  clock.moveSpeed = 2000;
  clock.defaultLength = 200;
  return clock;
}

TEST(NoteSpawnerTest, DueNotesOfOneFrameSpawnTogetherAndTheScanStopsAtTheFirstNotDue) {
  auto notes = Chart({1000, 1010, 1500, 3000});
  // A note is due when songTime + 1 >= start + 2, so at 2.01 s the first two are due.
  const auto step = DueNotes(notes, 0, At(2.01));
  EXPECT_EQ(step.spawn, (std::vector<int>{0, 1}));
  EXPECT_EQ(step.nextIndex, 2);
  const auto none = DueNotes(notes, 2, At(2.3));
  EXPECT_TRUE(none.spawn.empty());
  EXPECT_EQ(none.nextIndex, 2);
}

TEST(NoteSpawnerTest, AFrameHitchDropsLateNotesButAlwaysSpawnsTheLastOne) {
  auto notes = Chart({1000, 1050, 1150, 1200});
  // At 2.21 s the lateness is 0.21, 0.16, 0.06 and 0.01 s: at 2000 units/s the first two are more than a
  // 200-unit tile late and are dropped; the last note always spawns and ends the scan.
  const auto step = DueNotes(notes, 0, At(2.21));
  EXPECT_EQ(step.spawn, (std::vector<int>{2, 3}));
  EXPECT_EQ(step.nextIndex, -1);
  EXPECT_TRUE(notes[3].isEndNote);
  EXPECT_FALSE(notes[2].isEndNote);

  auto late = Chart({0, 100});
  const auto lastOnly = DueNotes(late, 0, At(60));
  EXPECT_EQ(lastOnly.spawn, (std::vector<int>{1}));
  EXPECT_TRUE(late[1].isEndNote);
}

TEST(NoteSpawnerTest, SpawningIsDoneOnceTheIndexIsPastTheChart) {
  auto notes = Chart({0});
  EXPECT_TRUE(DueNotes(notes, -1, At(99)).spawn.empty());
  EXPECT_EQ(DueNotes(notes, -1, At(99)).nextIndex, -1);
}

}  // namespace
