#pragma once
// A chart checked before play: notes that could never be played (beyond the end of the song's clip,
// or in a lane that does not exist) are dropped, so that the last playable note ends the run.
#include <string>
#include <vector>

#include "core/tables/NoteData.h"

inline constexpr int kFirstLane = 1;
inline constexpr int kLastLane = 4;

// clipSeconds <= 0: the length is unknown and only lanes are checked. Answers how many were dropped;
// one log line names them when any were.
int DropUnplayableNotes(std::vector<NoteData>& notes, double clipSeconds, const std::string& chartName);
