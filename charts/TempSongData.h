#pragma once
// One song-table row made by the batch importer, with the note density it is sorted by.
#include <string>
#include <vector>

struct TempSongData {
  std::string songDataStr;  // tab-separated cells in SongDataStr's column order
  int noteNumPerMinutes = 0;
  float speed = 0;         // the note speed its chart was made for
  std::string sourcePath;  // the music file it came from

  // Rows by density, lowest first; equal densities keep their order.
  static void Sort(std::vector<TempSongData>& rows);
};
