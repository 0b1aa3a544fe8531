#pragma once
// The songs shipped with the game.
#include <optional>
#include <string_view>
#include <vector>

#include "tools/songgen/SongSpec.h"

namespace quor::songgen {

std::vector<SongSpec> SongCatalogue();
// By file stem ("neon_steps"); empty when no song has that name.
std::optional<SongSpec> FindSong(std::string_view name);

}  // namespace quor::songgen
