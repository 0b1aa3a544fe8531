/*
 * Sorts on density alone; speed and source path travel along with their row.
 */
#include "charts/TempSongData.h"

#include <algorithm>

void TempSongData::Sort(std::vector<TempSongData>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const TempSongData& a, const TempSongData& b) {
    return a.noteNumPerMinutes < b.noteNumPerMinutes;
  });
}
