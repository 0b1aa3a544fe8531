#pragma once
// Named sprites cut from one picture. An atlas is two files under content/Resources with the same
// path: NAME.png, the picture, and NAME.json, its sprites:
//
//   { "sprites": [
//       { "name": "tile_tap", "rect": [0, 64, 128, 64], "pivot": [0.5, 0], "border": [8, 8, 8, 8] } ] }
//
// rect is [x, y, width, height] in pixels of the picture with y from its bottom edge (as Sprite
// rects are) and must lie inside it; pivot is a fraction of the rect (default its centre); border
// is [left, bottom, right, top], the pixels nine-slicing keeps unstretched (default none). A
// sprite that breaks these rules is left out with an error; so is a second sprite of one name.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteAtlas {
 public:
  // The atlas at a resource path ("PlayingSprite"); null, with an error, when either file is
  // missing or the list cannot be read.
  static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
  // An atlas from the text of its list over a picture already loaded; null when the text is not a
  // sprite list.
  static std::shared_ptr<SpriteAtlas> FromJson(std::string name, std::string_view json,
                                               std::shared_ptr<Texture> texture);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // Names exactly as listed; quiet, for lookups that try several atlases.
  bool HasSprite(std::string_view name) const { return sprites_.contains(name); }
  // Null, with an error naming the atlas, when it has no sprite of that name.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

 private:
  SpriteAtlas(std::string name, std::shared_ptr<Texture> texture)
      : name_(std::move(name)), texture_(std::move(texture)) {}

  std::string name_;
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace eng
