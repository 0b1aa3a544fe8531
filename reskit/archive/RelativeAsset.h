#pragma once
// What one character, effect or UI module needs loaded with it.
#include <string>
#include <vector>

struct RelativeAsset {
  std::vector<std::string> characters;
  std::vector<std::string> effect;
  std::vector<std::string> sound;
  std::string reflectId;
};
