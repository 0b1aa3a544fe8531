#pragma once
// A named part of a texture: its rect in texture pixels (y from the bottom), the pivot as a fraction
// of that rect, and the border that nine-slicing keeps unstretched.
#include <memory>
#include <string>

#include "engine/kernel/Rect.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Texture.h"

namespace eng {

// Pixels kept unstretched at each edge when a sliced image draws the sprite.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;

  bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
 public:
  Sprite() = default;
  // A zero-sized rect means the whole texture.
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
         SpriteBorder border = {});

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 size() const { return rect_.size(); }
  Vector2 pivot() const { return pivot_; }
  const SpriteBorder& border() const { return border_; }
  // The rect as fractions of the texture, for drawing; the unit rect without a texture.
  Rect uvRect() const;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  SpriteBorder border_;
};

}  // namespace eng
