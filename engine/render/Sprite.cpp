/*
 * Defaults a sprite's rect from its texture and converts it to texture fractions.
 */
#include "engine/render/Sprite.h"

namespace eng {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
               SpriteBorder border)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), border_(border) {
  if (rect_.width <= 0 && rect_.height <= 0 && texture_)
    rect_ = Rect(0, 0, texture_->size().x, texture_->size().y);
}

// In a 256 x 256 texture, rect (0, 64, 128, 64) gives (0, 0.25, 0.5, 0.25).
Rect Sprite::uvRect() const {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
  const Vector2 t = texture_->size();
  return {rect_.x / t.x, rect_.y / t.y, rect_.width / t.x, rect_.height / t.y};
}

}  // namespace eng
