#pragma once
// The front row of the tile queue: the only row whose tiles can be hit. Helpers over its live
// tiles (a handle whose tile was destroyed is skipped).
#include <functional>
#include <string>

#include "core/tables/NoteData.h"

class PathItem;

namespace FrontRow {

bool Exists();
// Calls fn on each live tile of the front row, in order.
void ForEach(const std::function<void(PathItem&)>& fn);
// The first live tile for which pred holds; null when none.
PathItem* Find(const std::function<bool(const PathItem&)>& pred);
bool Contains(const PathItem& tile);
void Drop();
// Every tile of the front row gets dying := fromTime, or -1 when fromTime is 0 (died before the line).
void MarkDying(double fromTime);
// The analytics event of a miss at that note.
void SendShowMiss(const NoteData& note);

}  // namespace FrontRow
