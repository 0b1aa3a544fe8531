/*
 * Removes notes outside the lanes or starting after the clip's end, counting each kind for one
 * warning.
 */
#include "gameplay/ChartCheck.h"

#include <algorithm>
#include <string>

#include "Debuger/GameLog.h"

int DropUnplayableNotes(std::vector<NoteData>& notes, double clipSeconds, const std::string& chartName) {
  constexpr double kMillisecond = 0.001;
  int late = 0;
  int offLane = 0;
  std::erase_if(notes, [&](const NoteData& note) {
    // Lanes are tested first, so a note failing both tests counts once, as off-lane.
    if (note.Line < kFirstLane || note.Line > kLastLane) return ++offLane, true;
    // StartTime is in milliseconds: 61000 is dropped from a 60 s clip.
    if (clipSeconds > 0 && note.StartTime * kMillisecond > clipSeconds) return ++late, true;
    return false;
  });
  if (late + offLane > 0)
    GameLog::Warn("chart " + chartName + ": dropped " + std::to_string(late) + " notes after the end of the clip and " +
                  std::to_string(offLane) + " outside lanes 1..4");
  return late + offLane;
}
