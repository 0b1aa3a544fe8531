#pragma once
// A named set of sprites cut from one texture. The engine has no atlas type yet; this is the kit's
// own, filled by whichever loader the game installs (SpriteMgr::SetAtlasLoader).
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // Null when the atlas has no sprite of that name.
  std::shared_ptr<eng::Sprite> GetSprite(const std::string& name) const;
  void AddSprite(std::shared_ptr<eng::Sprite> sprite);

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<eng::Sprite>> sprites_;
};
