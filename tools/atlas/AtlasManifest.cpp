/*
 * Turns the JSON text of the manifest into a checked AtlasManifest, or into a message about the
 * first problem found. ReadManifest hands the file's text to ParseManifest, which parses it and
 * calls Read; the readers throw Fail, and ParseManifest turns that into the error text. Palettes
 * are read before atlases and textures, because ReadSprite looks up palette names in the manifest
 * filled so far. StyleSheet later turns one palette into CSS.
 */
#include "tools/atlas/AtlasManifest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace quor::atlas {
namespace {

using Json = nlohmann::json;

// Ends the reading at the first problem. ParseManifest catches this type alone, so the readers
// test a value's JSON type before get, which would otherwise throw the library's own exception
// past it.
struct Fail {
  std::string why;
};

// Pixel sizes are kept well inside what an atlas may hold.
constexpr int kMaxSourceSide = 2048;

const Json& Member(const Json& object, const char* key, const std::string& where) {
  // On a value that is not an object find gives end(), so an atlas entry that is a bare number is
  // reported as having no "name".
  const auto it = object.find(key);
  if (it == object.end()) throw Fail{where + ": no \"" + key + "\""};
  return *it;
}

// Refuses an empty text, so a sprite without a palette leaves the member out, and ReadSprite may
// call front() on the source.
std::string Text(const Json& object, const char* key, const std::string& where) {
  const Json& value = Member(object, key, where);
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    throw Fail{where + ": \"" + key + "\" must be a non-empty text"};
  return value.get<std::string>();
}

SpriteSource ReadSprite(const Json& item, const std::string& where, const AtlasManifest& manifest) {
  if (!item.is_object()) throw Fail{where + ": not an object"};
  SpriteSource s;
  s.name = Text(item, "name", where);
  const std::string at = where + " '" + s.name + "'";
  s.source = Text(item, "source", at);
  if (s.source.find("..") != std::string::npos || s.source.front() == '/')
    throw Fail{at + ": the source must stay inside the art folder"};
  if (item.contains("palette")) {
    s.palette = Text(item, "palette", at);
    if (!manifest.palettes.contains(s.palette)) throw Fail{at + ": unknown palette '" + s.palette + "'"};
  }
  const Json& size = Member(item, "size", at);
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
    throw Fail{at + ": size must be [width, height] in whole pixels"};
  s.width = size[0].get<int>();
  s.height = size[1].get<int>();
  if (s.width <= 0 || s.height <= 0 || s.width > kMaxSourceSide || s.height > kMaxSourceSide)
    throw Fail{at + ": size out of range"};
  if (const auto pivot = item.find("pivot"); pivot != item.end()) {
    if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
      throw Fail{at + ": pivot must be [x, y]"};
    s.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
  }
  if (const auto border = item.find("border"); border != item.end()) {
    if (!border->is_array() || border->size() != 4) throw Fail{at + ": border must be [left, bottom, right, top]"};
    for (size_t i = 0; i < 4; ++i) {
      if (!(*border)[i].is_number_integer() || (*border)[i].get<int>() < 0)
        throw Fail{at + ": border must be whole pixels"};
      s.border[i] = (*border)[i].get<int>();
    }
    // Opposite borders may use up the whole side but no more: on a sprite 128 wide, 64 + 64 passes
    // and 64 + 65 does not.
    if (s.border[0] + s.border[2] > s.width || s.border[1] + s.border[3] > s.height)
      throw Fail{at + ": border wider than the sprite"};
  }
  // Without this a misspelt optional member would go unnoticed and leave its default in place. A
  // new member has to be listed here as well as read above.
  for (const auto& [key, value] : item.items())
    if (key != "name" && key != "source" && key != "palette" && key != "size" && key != "pivot" &&
        key != "border")
      throw Fail{at + ": unknown member '" + key + "'"};
  return s;
}

// #RRGGBB or #RRGGBBAA.
bool IsColour(const std::string& text) {
  // Seven characters are # and six digits, nine are # and eight. StyleSheet pastes the text into
  // CSS as it stands, so only hex digits may follow the #.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  return std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A letter, then letters, digits and underscores: usable as a CSS class.
bool IsClassName(const std::string& text) {
  // Hyphens must stay out: StyleSheet appends -stroke and -stop to the key, so a key "a-stroke"
  // would share its class with the stroke rule of "a".
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

void ReadPalettes(const Json& root, AtlasManifest& manifest) {
  const auto palettes = root.find("palettes");
  if (palettes == root.end()) return;
  if (!palettes->is_object()) throw Fail{"\"palettes\" must be an object"};
  for (const auto& [name, entries] : palettes->items()) {
    if (!entries.is_object()) throw Fail{"palette '" + name + "' must be an object"};
    for (const auto& [k, v] : entries.items()) {
      if (!IsClassName(k)) throw Fail{"palette '" + name + "': bad key '" + k + "'"};
      if (!v.is_string() || !IsColour(v.get<std::string>()))
        throw Fail{"palette '" + name + "': '" + k + "' must be #RRGGBB or #RRGGBBAA"};
      // The palette enters the map with its first colour, so ReadSprite treats the name of a
      // palette without entries as unknown.
      manifest.palettes[name][k] = v.get<std::string>();
    }
  }
}

AtlasManifest Read(const Json& root) {
  if (!root.is_object()) throw Fail{"the manifest must be a JSON object"};
  AtlasManifest manifest;
  ReadPalettes(root, manifest);
  std::set<std::string> atlasNames;
  if (const auto atlases = root.find("atlases"); atlases != root.end()) {
    if (!atlases->is_array()) throw Fail{"\"atlases\" must be an array"};
    for (const Json& item : *atlases) {
      AtlasSource atlas;
      atlas.name = Text(item, "name", "atlas");
      if (!atlasNames.insert(atlas.name).second) throw Fail{"atlas '" + atlas.name + "' is listed twice"};
      const Json& sprites = Member(item, "sprites", "atlas '" + atlas.name + "'");
      if (!sprites.is_array() || sprites.empty()) throw Fail{"atlas '" + atlas.name + "' has no sprites"};
      // Sprite names have to differ within one atlas; another atlas may use them again.
      std::set<std::string> names;
      for (const Json& sprite : sprites) {
        atlas.sprites.push_back(ReadSprite(sprite, "atlas '" + atlas.name + "' sprite", manifest));
        if (!names.insert(atlas.sprites.back().name).second)
          throw Fail{"atlas '" + atlas.name + "': sprite '" + atlas.sprites.back().name + "' is listed twice"};
      }
      manifest.atlases.push_back(std::move(atlas));
    }
  }
  std::set<std::string> textureNames;
  if (const auto textures = root.find("textures"); textures != root.end()) {
    if (!textures->is_array()) throw Fail{"\"textures\" must be an array"};
    for (const Json& item : *textures) {
      if (!item.is_object()) throw Fail{"texture: not an object"};
      // ReadSprite refuses members it does not know, so it gets a copy without the folder. The
      // object test above must come first, as erase throws on other kinds of value. A missing
      // folder passes here and is reported below, with the texture's name.
      Json picture = item;
      picture.erase("folder");
      TextureSource texture;
      texture.picture = ReadSprite(picture, "texture", manifest);
      texture.name = texture.picture.name;
      texture.folder = Text(item, "folder", "texture '" + texture.name + "'");
      if (texture.folder.find("..") != std::string::npos)
        throw Fail{"texture '" + texture.name + "': the folder must stay inside Resources"};
      // Folder and name count together, so two folders may each hold a texture of the same name.
      if (!textureNames.insert(texture.folder + "/" + texture.name).second)
        throw Fail{"texture '" + texture.folder + "/" + texture.name + "' is listed twice"};
      manifest.textures.push_back(std::move(texture));
    }
  }
  return manifest;
}

}  // namespace

// The entry accent: #FFD84A gives
// .accent{fill:#FFD84A}.accent-stroke{stroke:#FFD84A}.accent-stop{stop-color:#FFD84A} on a line.
// The map is sorted by key, so the order of entries in the file does not change the text.
std::string AtlasManifest::StyleSheet(const std::string& palette) const {
  const auto found = palettes.find(palette);
  if (found == palettes.end()) return {};
  std::string css;
  for (const auto& [key, colour] : found->second)
    css += "." + key + "{fill:" + colour + "}." + key + "-stroke{stroke:" + colour + "}." + key +
           "-stop{stop-color:" + colour + "}\n";
  return css;
}

ManifestResult ParseManifest(const std::string& json) {
  // With exceptions off, malformed text gives a discarded value instead of a throw; the nullptr
  // stands for no parser callback.
  const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return {std::nullopt, "the manifest is not JSON"};
  try {
    return {Read(root), {}};
  } catch (const Fail& fail) {
    return {std::nullopt, fail.why};
  }
}

ManifestResult ReadManifest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "cannot read " + file.string()};
  std::ostringstream text;
  text << in.rdbuf();
  ManifestResult result = ParseManifest(text.str());
  // ParseManifest knows no file name, so the path is put in front here. An empty file takes this
  // way too, as text that is not JSON.
  if (!result.manifest) result.error = file.string() + ": " + result.error;
  return result;
}

}  // namespace quor::atlas
