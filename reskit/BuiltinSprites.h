#pragma once
// Where the game's pictures come from: the atlases under Resources/Atlas/ (PNG + JSON of named
// rects, made by tools/atlas from art/), the one PNG decoder for downloaded and built-in textures,
// and the resolver that turns a template's "sprite": "Atlas/name" into the atlas picture.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

inline constexpr std::string_view kAtlasFolder = "Atlas/";

// The built-in atlas of that name ("PlayingSprite"); null, logged, when it is not shipped.
std::shared_ptr<eng::SpriteAtlas> LoadBuiltinAtlas(const std::string& atlasName);
// "Atlas/name" through SpriteMgr; null for a name without an atlas part or a missing sprite.
std::shared_ptr<eng::Sprite> ResolveSpritePath(std::string_view path);

// Installs the three at once: SpriteMgr's atlas loader, ResmgrNative's texture decoder and the
// images' sprite resolver. Call once at start, after the content and persistent folders are set
// (ResmgrNative fixes its folders when first asked).
void InstallBuiltinSprites();
