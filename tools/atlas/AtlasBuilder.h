#pragma once
// Renders the manifest's atlases and textures, and checks that the shipped files match their
// sources. Atlases go to <resources>/Atlas/NAME.png + NAME.json (the sprite list the engine
// reads), textures to <resources>/FOLDER/NAME.png.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/atlas/AtlasManifest.h"
#include "tools/atlas/SvgPicture.h"

namespace quor::atlas {

inline constexpr const char* kAtlasFolder = "Atlas";
// Channel steps a re-rendered picture may differ by before the shipped one counts as stale:
// room for rounding in another build of the same libraries, far below any visible edit.
constexpr int kStaleTolerance = 3;

struct BuiltAtlas {
  std::string name;
  Picture picture;
  std::string json;  // the sprite list, formatted the same way every time
  int spriteCount = 0;
};

struct BuildOutcome {
  bool ok = true;
  std::vector<std::string> lines;  // one per atlas or texture made, or per problem
};

// Nothing, with the reason in error, when a source cannot be drawn or the atlas would not fit.
std::optional<BuiltAtlas> RenderAtlas(const AtlasManifest& manifest, const AtlasSource& atlas,
                                      const std::filesystem::path& artFolder, std::string& error);
Picture RenderTexture(const AtlasManifest& manifest, const TextureSource& texture,
                      const std::filesystem::path& artFolder, std::string& error);

BuildOutcome Build(const AtlasManifest& manifest, const std::filesystem::path& artFolder,
                   const std::filesystem::path& resources);
// Renders into memory and compares with the shipped files; every stale or missing file is a line.
BuildOutcome Check(const AtlasManifest& manifest, const std::filesystem::path& artFolder,
                   const std::filesystem::path& resources);

}  // namespace quor::atlas
