#pragma once
// Which notes of the chart become due in one frame, and which of them come too late to show.
#include <vector>

#include "core/tables/NoteData.h"

struct SpawnClock {
  double songTime = 0;      // music position plus the lead-in clock, seconds
  float createOffset = 0;   // seconds a tile is spawned before its note time
  float blankTime = 0;      // length of the lead-in, seconds
  float moveSpeed = 0;      // canvas units per second
  float defaultLength = 0;  // a tap tile's length, canvas units
};

struct SpawnStep {
  std::vector<int> spawn;  // indices of the notes that get a tile, in order
  int nextIndex = 0;       // the next note to look at; -1 once the last note was spawned
};

// From index on, every due note; a late one (more than a tile length below its place) is dropped,
// except the last note of the chart, which always spawns and is marked the end note.
SpawnStep DueNotes(std::vector<NoteData>& notes, int index, const SpawnClock& clock);
