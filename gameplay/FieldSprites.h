#pragma once
// Sprites of the playing field come from the atlas "PlayingSprite", named as the block rows name them.
#include <string>
#include <string_view>

#include "engine/ui/Image.h"

namespace FieldSprites {

inline constexpr std::string_view kAtlas = "PlayingSprite";
// The flat debug look of tiles and background.
inline constexpr std::string_view kGreen = "img_toufang";

// Names the sprite by its path in the atlas; sprites are resolved by name when drawn.
void Set(eng::Image& image, std::string_view spriteName);

}  // namespace FieldSprites
