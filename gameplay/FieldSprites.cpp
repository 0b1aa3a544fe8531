/*
 * Sets field images from the atlas and gives tapped tiles their look.
 */
#include "gameplay/FieldSprites.h"

#include "core/tables/BlockData.h"
#include "engine/kernel/Color.h"

namespace FieldSprites {

void Set(eng::Image& image, std::string_view spriteName) {
  image.SetSpriteName(std::string(kAtlas) + "/" + std::string(spriteName));
}

void ShowTapped(eng::Image& image, const BlockData* block, float alpha) {
  if (!block) {
    image.SetColor({1, 1, 1, alpha});
    return;
  }
  // An unreadable colour leaves the image's tint and alpha unchanged, while the sprite is still
  // switched.
  if (auto colour = eng::Color::FromHex(block->ClickEndColor)) image.SetColor({colour->r, colour->g, colour->b, alpha});
  Set(image, block->ClickEffectRes);
}

}  // namespace FieldSprites
