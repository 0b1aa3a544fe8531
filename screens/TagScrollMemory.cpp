/*
 * Hands back a remembered list place, erasing it before the range check so a rejected one goes
 * too.
 */
#include "screens/TagScrollMemory.h"

std::optional<int> TagScrollMemory::Take(int tag, int listLength) {
  const auto it = places_.find(tag);
  if (it == places_.end()) return std::nullopt;
  const int index = it->second;
  places_.erase(it);
  if (index <= 0 || index >= listLength) return std::nullopt;
  return index;
}
