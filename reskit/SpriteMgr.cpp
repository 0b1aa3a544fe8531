/*
 * Serves sprites from atlases fetched through the installed loader and cached by name.
 */
#include "reskit/SpriteMgr.h"

#include "engine/kernel/Log.h"

std::shared_ptr<eng::Sprite> SpriteMgr::GetSprite(const std::string& atlasName,
                                                  const std::string& spriteName) {
  const std::shared_ptr<eng::SpriteAtlas> atlas = LoadAtlasCover(atlasName);
  return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

std::shared_ptr<eng::SpriteAtlas> SpriteMgr::LoadAtlasCover(const std::string& atlasName) {
  // A null entry does not count as a hit, so an atlas that failed to load, or was requested before
  // a loader was installed, is tried again.
  if (const auto found = atlasDict.find(atlasName); found != atlasDict.end() && found->second)
    return found->second;
  std::shared_ptr<eng::SpriteAtlas> atlas;
  if (loader_)
    atlas = loader_(atlasName);
  else
    eng::Log::Error("SpriteMgr: no atlas loader is installed for " + atlasName);
  atlasDict[atlasName] = atlas;
  return atlas;
}

void SpriteMgr::Clear() {
  atlasDict.clear();
}
