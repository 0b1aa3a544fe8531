#pragma once
// Sprites of the playing field come from the atlas "PlayingSprite", named as the block rows name them.
#include <string>
#include <string_view>

#include "engine/ui/Image.h"

class BlockData;

namespace FieldSprites {

inline constexpr std::string_view kAtlas = "PlayingSprite";
// The flat debug look of tiles and background.
inline constexpr std::string_view kGreen = "img_toufang";

// Names the sprite by its path in the atlas; sprites are resolved by name when drawn.
void Set(eng::Image& image, std::string_view spriteName);

// The look of a tapped tile of the theme's block row: its end colour at the given opacity (a colour
// that does not read keeps the image's) and its hit sprite; without a row, white at that opacity.
void ShowTapped(eng::Image& image, const BlockData* block, float alpha);

}  // namespace FieldSprites
