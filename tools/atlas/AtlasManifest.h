#pragma once
// What tools/atlas makes, read from art/atlases.json:
//
//   { "palettes": { "skin01": { "accent": "#FFD84A", "light": "#FFF4C2" } },
//     "atlases": [ { "name": "PlayingSprite", "sprites": [
//         { "name": "tile_tap_01", "source": "playing/tile_tap.svg", "palette": "skin01",
//           "size": [128, 192], "pivot": [0.5, 0], "border": [28, 28, 28, 28] } ] } ],
//     "textures": [ { "name": "bg_01_a", "folder": "Game_BG", "source": "backgrounds/bg_a.svg",
//                     "palette": "skin01", "size": [540, 960] } ] }
//
// A palette recolours one shared source: each entry KEY: COLOUR becomes the style sheet rules
// .KEY { fill } .KEY-stroke { stroke } .KEY-stop { stop-color }, so one tile drawing serves every skin.
// Sizes are the pixels rendered; border is [left, bottom, right, top] as sprite atlases keep it.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quor::atlas {

struct SpriteSource {
  std::string name;
  std::string source;   // relative to the art folder
  std::string palette;  // "" for none
  int width = 0;
  int height = 0;
  std::array<float, 2> pivot{0.5f, 0.5f};
  std::array<int, 4> border{0, 0, 0, 0};
};

struct AtlasSource {
  std::string name;
  std::vector<SpriteSource> sprites;
};

struct TextureSource {
  std::string name;
  std::string folder;  // under Resources
  SpriteSource picture;
};

struct AtlasManifest {
  std::map<std::string, std::map<std::string, std::string>> palettes;
  std::vector<AtlasSource> atlases;
  std::vector<TextureSource> textures;

  // The style sheet of a palette; "" for none. An unknown palette is caught by Read.
  std::string StyleSheet(const std::string& palette) const;
};

struct ManifestResult {
  std::optional<AtlasManifest> manifest;
  std::string error;  // what is wrong and where, when there is no manifest
};

ManifestResult ParseManifest(const std::string& json);
ManifestResult ReadManifest(const std::filesystem::path& file);

}  // namespace quor::atlas
