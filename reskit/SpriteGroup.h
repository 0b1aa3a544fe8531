#pragma once
// A named list of sprites, kept by the sprite registry under their names.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class SpriteGroup {
 public:
  SpriteGroup() = default;
  explicit SpriteGroup(std::string name) : GroupName(std::move(name)) {}

  std::string GroupName;
  // A slot may be empty (a sprite that could not be found).
  std::vector<std::shared_ptr<eng::Sprite>> Sprites;
};
