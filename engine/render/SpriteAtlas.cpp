/*
 * Builds an atlas from a picture and a JSON list of rects cut from it. Load finds both files,
 * loads the picture and passes the list's text to FromJson, which has ReadEntry check each entry
 * against the picture's size. A bad list as a whole yields null, while a bad entry is logged and
 * skipped, so an atlas may hold fewer sprites than its list, even none. The sprites share the
 * atlas's texture.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/kernel/Log.h"
#include "engine/kernel/Resources.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// An array of exactly n numbers, or nothing.
std::optional<std::vector<float>> Numbers(const Json& value, size_t n) {
  if (!value.is_array() || value.size() != n) return std::nullopt;
  std::vector<float> out;
  for (const Json& item : value) {
    if (!item.is_number()) return std::nullopt;
    out.push_back(item.get<float>());
  }
  return out;
}

// The sprite an entry describes, or why it cannot be one.
struct Entry {
  std::string name;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  std::string error;
};

Entry ReadEntry(const Json& item, const Texture& texture) {
  Entry e;
  // Returns the entry as filled so far, so a name already read still reaches the log message.
  const auto fail = [&e](std::string why) {
    e.error = std::move(why);
    return e;
  };
  if (!item.is_object()) return fail("not an object");
  // The name is read before the other members so that their errors can name the sprite.
  auto name = item.find("name");
  if (name == item.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
    return fail("no name");
  e.name = name->get<std::string>();

  auto rect = item.find("rect");
  auto r = rect == item.end() ? std::nullopt : Numbers(*rect, 4);
  if (!r) return fail("rect must be [x, y, width, height]");
  e.rect = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
  // Touching the picture's far edges is allowed: in a 256 pixel wide picture, x 128 with width 128
  // passes and x 129 does not.
  if (e.rect.width <= 0 || e.rect.height <= 0 || e.rect.x < 0 || e.rect.y < 0 ||
      e.rect.xMax() > static_cast<float>(texture.width()) ||
      e.rect.yMax() > static_cast<float>(texture.height()))
    return fail("rect lies outside the " + std::to_string(texture.width()) + " x " +
                std::to_string(texture.height()) + " picture");

  if (auto pivot = item.find("pivot"); pivot != item.end()) {
    auto p = Numbers(*pivot, 2);
    if (!p) return fail("pivot must be [x, y]");
    e.pivot = {(*p)[0], (*p)[1]};
  }
  if (auto border = item.find("border"); border != item.end()) {
    auto b = Numbers(*border, 4);
    // Opposite borders may meet but not overlap: on a rect 128 wide, left 64 and right 64 pass,
    // left 65 and right 64 fail.
    if (!b || (*b)[0] < 0 || (*b)[1] < 0 || (*b)[2] < 0 || (*b)[3] < 0 || (*b)[0] + (*b)[2] > e.rect.width ||
        (*b)[1] + (*b)[3] > e.rect.height)
      return fail("border must be [left, bottom, right, top] inside the rect");
    e.border = {(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
  }
  // Runs last, so a misspelt optional member is reported only once the known ones have passed.
  for (const auto& [key, value] : item.items())
    if (key != "name" && key != "rect" && key != "pivot" && key != "border")
      return fail("unknown member '" + key + "'");
  return e;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  const std::filesystem::path list = Resources::FindFile(path, {".json"});
  if (list.empty()) return nullptr;
  // Both files are located before the picture is decoded, so a missing one costs no decoding.
  const std::filesystem::path picture = Resources::FindFile(path, {".png"});
  if (picture.empty()) return nullptr;
  std::shared_ptr<Texture> texture = Texture::LoadPng(picture);
  if (!texture) return nullptr;
  std::ifstream in(list, std::ios::binary);
  if (!in) {
    Log::Error("SpriteAtlas '" + std::string(path) + "': cannot read " + list.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromJson(list.stem().string(), text.str(), std::move(texture));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view json,
                                                   std::shared_ptr<Texture> texture) {
  const std::string where = "SpriteAtlas '" + name + "': ";
  if (!texture) {
    Log::Error(where + "no picture");
    return nullptr;
  }
  // With exceptions off, malformed text comes back as a discarded value, tested next.
  const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    Log::Error(where + "the sprite list is not JSON");
    return nullptr;
  }
  auto sprites = root.is_object() ? root.find("sprites") : root.end();
  if (!root.is_object() || sprites == root.end() || !sprites->is_array()) {
    Log::Error(where + "expected {\"sprites\": [...]}");
    return nullptr;
  }

  // The constructor is private, which rules out make_shared. The texture is copied, not moved,
  // because the loop below still needs it.
  std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas(std::move(name), texture));
  for (size_t i = 0; i < sprites->size(); ++i) {
    Entry e = ReadEntry((*sprites)[i], *texture);
    const std::string which =
        "sprite [" + std::to_string(i) + "]" + (e.name.empty() ? "" : " '" + e.name + "'");
    if (!e.error.empty()) {
      Log::Error(where + which + " left out: " + e.error);
    } else if (atlas->sprites_.contains(e.name)) {
      Log::Error(where + which + " left out: the name is taken");
    } else {
      atlas->sprites_.emplace(e.name, std::make_shared<Sprite>(e.name, texture, e.rect, e.pivot, e.border));
    }
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    Log::Error("SpriteAtlas '" + name_ + "': no sprite '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second;
}

}  // namespace eng
