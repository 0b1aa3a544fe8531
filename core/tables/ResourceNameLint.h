#pragma once
// Finds pictures, effects and sounds that the shipped content names but does not ship: sprite
// names in table columns and templates against the atlases' sprite lists, texture and effect
// names against their files, and the sound clips the game plays. A missing picture is found here
// rather than drawn as a plain colour in play.
#include <filesystem>
#include <vector>

#include "core/tables/TableLint.h"

class ResourceNameLint {
 public:
  // Every problem found under <content>/Tables and <content>/Resources.
  static std::vector<TableProblem> Check(const std::filesystem::path& contentFolder);
};
