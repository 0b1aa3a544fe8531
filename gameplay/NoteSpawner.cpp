/*
 * Walks the chart from a given index and stops at the first note that is not due yet.
 */
#include "gameplay/NoteSpawner.h"

namespace {
constexpr float kMillisecond = 0.001f;
}

SpawnStep DueNotes(std::vector<NoteData>& notes, int index, const SpawnClock& clock) {
  SpawnStep step{{}, index};
  const int count = static_cast<int>(notes.size());
  const double now = clock.songTime + clock.createOffset;
  for (int i = index; i >= 0 && i < count; ++i) {
    NoteData& note = notes[static_cast<std::size_t>(i)];
    const float due = static_cast<float>(note.StartTime) * kMillisecond + clock.blankTime;
    if (now < due) break;
    step.nextIndex = i + 1;
    if (i == count - 1) {
      note.isEndNote = true;
      step.nextIndex = -1;
      step.spawn.push_back(i);
      break;
    }
    // nextIndex has already moved on, so a dropped note is not retried: 0.4 s late at speed 1000
    // is 400 units, past a length of 300.
    if ((now - due) * clock.moveSpeed > clock.defaultLength) continue;
    step.spawn.push_back(i);
  }
  return step;
}
