#pragma once
// One row of the home and search song lists: a song, or a marker row.
#include <memory>
#include <variant>

#include "core/tables/SongData.h"

// Only diy, favourite, favouriteFlag and reward are ever placed in a list.
enum class MainWndCellType { main = 0, diy = 1, search = 2, favourite = 3, recommend = 4, favouriteFlag = 5, reward = 6 };

using HomeListEntry = std::variant<std::shared_ptr<const SongData>, MainWndCellType>;

inline const SongData* SongOf(const HomeListEntry& entry) {
  const auto* song = std::get_if<std::shared_ptr<const SongData>>(&entry);
  return song ? song->get() : nullptr;
}
inline bool IsMarker(const HomeListEntry& entry, MainWndCellType type) {
  const auto* marker = std::get_if<MainWndCellType>(&entry);
  return marker && *marker == type;
}
