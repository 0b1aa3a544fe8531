#pragma once
// Turns the sprite names that templates give ("PlayingSprite/tile_tap") into sprites. The game
// installs the one function that knows its atlases; until then images keep only the name and
// draw their plain colour.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace eng {

class SpriteResolver {
 public:
  // Null when the name is unknown.
  using Function = std::function<std::shared_ptr<Sprite>(std::string_view name)>;

  // An empty function uninstalls.
  static void Install(Function resolve);
  static bool installed();
  // Null without a resolver, for an empty name, and for a name the resolver does not know.
  static std::shared_ptr<Sprite> Resolve(std::string_view name);
};

}  // namespace eng
