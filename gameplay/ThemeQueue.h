#pragma once
// The notes at which the colour theme changes: each note whose Background mark is set and differs
// from the one queued before it, in song order.
#include <deque>
#include <vector>

#include "core/tables/NoteData.h"

std::deque<NoteData> BuildThemeQueue(const std::vector<NoteData>& notes);
