/*
 * Renders the SVG sources into atlas pictures and single textures, then either writes them to the
 * resource folder or compares them with what is shipped there. For an atlas the sprite sizes are
 * packed first, and the resulting places drive both the drawing and the sprite list, with one
 * index joining sprite and place. Build and Check use the same render functions, so a check
 * compares against what a build would produce. A failure becomes a line in the outcome and the
 * remaining entries are still processed.
 */
#include "tools/atlas/AtlasBuilder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "tools/atlas/AtlasPacker.h"

namespace quor::atlas {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Part of the shipped bytes: Check compares the lists as text, so another indent makes existing
// lists stale.
constexpr int kJsonIndent = 1;

// The packer's y counts from the top, so it is turned round: in a picture 256 high, a sprite 32
// high at y 10 gets 256 - 10 - 32 = 214. The ordered JSON type keeps keys as inserted, which holds
// the text stable between runs.
std::string SpriteList(const AtlasSource& atlas, const Packing& packing) {
  Json sprites = Json::array();
  for (size_t i = 0; i < atlas.sprites.size(); ++i) {
    const SpriteSource& s = atlas.sprites[i];
    const Placement& at = packing.places[i];
    // Sprite rects count y from the bottom of the picture.
    Json entry = {{"name", s.name},
                  {"rect", {at.x, packing.height - at.y - s.height, s.width, s.height}},
                  {"pivot", {s.pivot[0], s.pivot[1]}}};
    // A border of four zeros is left out, so a reader has to take a missing key as no border.
    if (s.border != std::array<int, 4>{0, 0, 0, 0}) entry["border"] = s.border;
    sprites.push_back(std::move(entry));
  }
  return Json{{"sprites", sprites}}.dump(kJsonIndent) + "\n";
}

// Binary mode keeps line ends as they are, which the exact comparison in Check needs. An empty
// file still counts as read.
bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  return true;
}

// The text goes to a neighbouring .part file that is then renamed, so a failed write does not
// leave a half-written list under the final name.
bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  // The result is not looked at here; if the folder is missing, opening the temporary file fails
  // and the flush below reports it.
  fs::create_directories(file.parent_path(), ec);
  const fs::path temporary = file.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Writes are buffered, so a full disk may only show at the flush. Leaving this block closes
    // the file before it is renamed.
    if (!out.flush()) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) error = "cannot move " + temporary.string() + " into place: " + ec.message();
  return !ec;
}

std::string SizeText(const Picture& p) {
  return std::to_string(p.width) + " x " + std::to_string(p.height);
}

// A problem line when the shipped picture is missing or differs from the fresh one.
std::optional<std::string> StalePicture(const fs::path& shipped, const Picture& fresh) {
  std::error_code ec;
  const std::shared_ptr<eng::Texture> old = fs::is_regular_file(shipped, ec) ? eng::Texture::LoadPng(shipped) : nullptr;
  if (!old) return shipped.string() + ": missing or unreadable: rebuild with quor-atlas build art content/Resources";
  // A negative result is treated as a difference in size, which is why the message gives both
  // sizes and no pixel value.
  const int difference = LargestDifference(fresh, *old);
  if (difference < 0)
    return shipped.string() + ": stale: " + std::to_string(old->width()) + " x " + std::to_string(old->height()) +
           " shipped, " + SizeText(fresh) + " from the sources";
  // A difference equal to the tolerance still passes.
  if (difference > kStaleTolerance)
    return shipped.string() + ": stale: pixels differ by up to " + std::to_string(difference) +
           " from the sources";
  return std::nullopt;
}

}  // namespace

// The sizes are handed over in sprite order and places[i] is read back as the place of sprite i,
// so Pack must keep that order. On failure nothing is returned and error names the atlas, and the
// sprite too if drawing failed.
std::optional<BuiltAtlas> RenderAtlas(const AtlasManifest& manifest, const AtlasSource& atlas,
                                      const fs::path& artFolder, std::string& error) {
  std::vector<PackSize> sizes;
  for (const SpriteSource& s : atlas.sprites) sizes.push_back({s.width, s.height});
  const std::optional<Packing> packing = Pack(sizes);
  if (!packing) {
    error = "atlas '" + atlas.name + "' does not fit into " + std::to_string(kMaxAtlasSide) + " x " +
            std::to_string(kMaxAtlasSide);
    return std::nullopt;
  }
  BuiltAtlas built{atlas.name, Picture(packing->width, packing->height), SpriteList(atlas, *packing),
                   static_cast<int>(atlas.sprites.size())};
  for (size_t i = 0; i < atlas.sprites.size(); ++i) {
    const SpriteSource& s = atlas.sprites[i];
    if (!DrawSvg(artFolder / s.source, manifest.StyleSheet(s.palette), built.picture, packing->places[i].x,
                 packing->places[i].y, s.width, s.height, error)) {
      error = "atlas '" + atlas.name + "' sprite '" + s.name + "': " + error;
      return std::nullopt;
    }
  }
  return built;
}

// Failure is signalled by an empty picture, so callers must test empty() before using the result.
Picture RenderTexture(const AtlasManifest& manifest, const TextureSource& texture, const fs::path& artFolder,
                      std::string& error) {
  const SpriteSource& s = texture.picture;
  Picture picture(s.width, s.height);
  if (!DrawSvg(artFolder / s.source, manifest.StyleSheet(s.palette), picture, 0, 0, s.width, s.height, error)) {
    error = "texture '" + texture.name + "': " + error;
    return {};
  }
  return picture;
}

BuildOutcome Build(const AtlasManifest& manifest, const fs::path& artFolder, const fs::path& resources) {
  BuildOutcome outcome;
  // One failure marks the whole run as failed, and no later success sets it back.
  const auto fail = [&outcome](std::string line) {
    outcome.ok = false;
    outcome.lines.push_back(std::move(line));
  };
  for (const AtlasSource& atlas : manifest.atlases) {
    std::string error;
    const std::optional<BuiltAtlas> built = RenderAtlas(manifest, atlas, artFolder, error);
    const fs::path base = resources / kAtlasFolder / atlas.name;
    if (!built) {
      fail(error);
    } else if (!WritePng(built->picture, base.string() + ".png", error) ||
               !WriteText(base.string() + ".json", built->json, error)) {
      fail(error);
    } else {
      outcome.lines.push_back(atlas.name + ": " + std::to_string(built->spriteCount) + " sprites, " +
                              SizeText(built->picture));
    }
  }
  for (const TextureSource& texture : manifest.textures) {
    std::string error;
    const Picture picture = RenderTexture(manifest, texture, artFolder, error);
    if (picture.empty() || !WritePng(picture, resources / texture.folder / (texture.name + ".png"), error))
      fail(error);
    else
      outcome.lines.push_back(texture.folder + "/" + texture.name + ": " + SizeText(picture));
  }
  return outcome;
}

// Writes nothing. Lists must match byte for byte, while pictures may differ up to the tolerance.
BuildOutcome Check(const AtlasManifest& manifest, const fs::path& artFolder, const fs::path& resources) {
  BuildOutcome outcome;
  const auto fail = [&outcome](std::string line) {
    outcome.ok = false;
    outcome.lines.push_back(std::move(line));
  };
  // Holds paths built from the same resources / kAtlasFolder prefix as the directory scan below,
  // since the two are compared as paths.
  std::set<fs::path> expected;
  for (const AtlasSource& atlas : manifest.atlases) {
    std::string error;
    const std::optional<BuiltAtlas> built = RenderAtlas(manifest, atlas, artFolder, error);
    if (!built) {
      fail(error);
      continue;
    }
    const fs::path base = resources / kAtlasFolder / atlas.name;
    expected.insert(base.string() + ".png");
    expected.insert(base.string() + ".json");
    std::string shippedList;
    if (!ReadText(base.string() + ".json", shippedList) || shippedList != built->json)
      fail(base.string() + ".json: stale or missing: rebuild with quor-atlas build art content/Resources");
    if (auto stale = StalePicture(base.string() + ".png", built->picture)) fail(*stale);
  }
  for (const TextureSource& texture : manifest.textures) {
    std::string error;
    const Picture picture = RenderTexture(manifest, texture, artFolder, error);
    if (picture.empty()) {
      fail(error);
      continue;
    }
    if (auto stale = StalePicture(resources / texture.folder / (texture.name + ".png"), picture)) fail(*stale);
  }
  // An atlas whose source entry was removed would otherwise ship on unnoticed.
  std::error_code ec;
  // With the error code a missing folder gives an empty scan instead of an exception. The scan
  // covers the atlas folder alone, without subfolders, and also reports a leftover .part file.
  for (const fs::directory_entry& entry : fs::directory_iterator(resources / kAtlasFolder, ec))
    if (!expected.contains(entry.path())) fail(entry.path().string() + ": not made from any source");
  return outcome;
}

}  // namespace quor::atlas
