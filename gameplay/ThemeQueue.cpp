/*
 * Reduces a song's notes to its theme changes: marks 0, 2, 2, 0, 2, 3 queue only the first 2 and
 * the 3.
 */
#include "gameplay/ThemeQueue.h"

std::deque<NoteData> BuildThemeQueue(const std::vector<NoteData>& notes) {
  std::deque<NoteData> queue;
  for (const NoteData& note : notes) {
    if (note.Background <= 0) continue;
    if (!queue.empty() && queue.back().Background == note.Background) continue;
    queue.push_back(note);
  }
  return queue;
}
