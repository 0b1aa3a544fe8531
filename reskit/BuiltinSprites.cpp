/*
 * Supplies the functions that load atlases, decode PNG bytes and look up sprite paths, and hooks
 * them into the managers that call them. A path lookup goes to SpriteMgr, which has
 * LoadBuiltinAtlas as its loader once installed.
 */
#include "reskit/BuiltinSprites.h"

#include "engine/render/SpriteResolver.h"
#include "engine/render/Texture.h"
#include "reskit/ResmgrNative.h"
#include "reskit/SpriteMgr.h"

std::shared_ptr<eng::SpriteAtlas> LoadBuiltinAtlas(const std::string& atlasName) {
  return eng::SpriteAtlas::Load(std::string(kAtlasFolder) + atlasName);
}

std::shared_ptr<eng::Sprite> ResolveSpritePath(std::string_view path) {
  const std::size_t slash = path.find('/');
  // The first slash splits the path: "A/b/c" asks atlas "A" for "b/c", while "b", "/b" and "A/"
  // give null.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size()) return nullptr;
  return SpriteMgr::Instance()->GetSprite(std::string(path.substr(0, slash)),
                                          std::string(path.substr(slash + 1)));
}

void InstallBuiltinSprites() {
  SpriteMgr::Instance()->SetAtlasLoader(LoadBuiltinAtlas);
  Vantrel::ResmgrNative::Instance()->decodeTexture = [](std::string_view bytes, const std::string& name) {
    return eng::Texture::DecodePng(bytes, name);
  };
  eng::SpriteResolver::Install(ResolveSpritePath);
}
