/*
 * Keeps sprites under their own names: a null is ignored, and a later sprite replaces an earlier
 * one of its name.
 */
#include "reskit/SpriteAtlas.h"

std::shared_ptr<eng::Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : found->second;
}

void SpriteAtlas::AddSprite(std::shared_ptr<eng::Sprite> sprite) {
  if (!sprite) return;
  const std::string name = sprite->name();
  sprites_[name] = std::move(sprite);
}
