#pragma once
// Sprites from the built-in sprite atlases ("SkinImage", "PlayingSprite", "SongImage", "MainUIBG",
// "UIFont"), each atlas loaded once. A missing atlas is remembered as missing and asked for again
// at the next request.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/render/SpriteAtlas.h"

class SpriteMgr : public Singleton<SpriteMgr> {
  friend class Singleton<SpriteMgr>;

 public:
  // Loads an atlas by name from the built-in store; null when there is none.
  using AtlasLoader = std::function<std::shared_ptr<eng::SpriteAtlas>(const std::string& atlasName)>;

  std::map<std::string, std::shared_ptr<eng::SpriteAtlas>> atlasDict;

  // Null when the atlas or the sprite is missing.
  std::shared_ptr<eng::Sprite> GetSprite(const std::string& atlasName, const std::string& spriteName);
  std::shared_ptr<eng::SpriteAtlas> LoadAtlasCover(const std::string& atlasName);
  void Clear();

  // InstallBuiltinSprites() installs the built-in one; tests install their own.
  void SetAtlasLoader(AtlasLoader loader) { loader_ = std::move(loader); }

 private:
  SpriteMgr() = default;
  AtlasLoader loader_;
};
