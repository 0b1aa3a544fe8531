/*
 * Stores shader properties in one table per kind, all reached through the same two lookup and
 * store helpers. The tables are independent, so one name may hold a colour and a float at once,
 * and setting one leaves the other alone.
 */
#include "engine/render/Material.h"

namespace eng {
namespace {

// V is deduced from the fallback as well as being the return type, so callers pass a fallback of
// the table's own value type. The result is a copy, and reading an unset property adds no entry.
template <class Map, class V>
V Lookup(const Map& map, std::string_view key, V fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

template <class Map, class V>
void Store(Map& map, std::string_view key, V value) {
  // The tables compare keys transparently, so a string_view is searched for directly and a
  // std::string is built only for a new name.
  auto it = map.find(key);
  if (it == map.end())
    map.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

// Setting a null texture still counts, as does setting only an offset or scale, so a true answer
// does not mean GetTexture returns something.
bool Material::HasProperty(std::string_view property) const {
  return colors_.contains(property) || floats_.contains(property) || vectors_.contains(property) ||
         textures_.contains(property) || textureOffsets_.contains(property) ||
         textureScales_.contains(property);
}

Color Material::GetColor(std::string_view property) const {
  return Lookup(colors_, property, Color::White());
}
void Material::SetColor(std::string_view property, Color value) {
  Store(colors_, property, value);
}
float Material::GetFloat(std::string_view property) const {
  return Lookup(floats_, property, 0.0f);
}
void Material::SetFloat(std::string_view property, float value) {
  Store(floats_, property, value);
}
Vector4 Material::GetVector(std::string_view property) const {
  return Lookup(vectors_, property, Vector4());
}
void Material::SetVector(std::string_view property, Vector4 value) {
  Store(vectors_, property, value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  return Lookup(textures_, property, std::shared_ptr<Texture>());
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Store(textures_, property, std::move(texture));
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  return Lookup(textureOffsets_, property, Vector2::zero());
}
void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  Store(textureOffsets_, property, offset);
}
Vector2 Material::GetTextureScale(std::string_view property) const {
  return Lookup(textureScales_, property, Vector2::one());
}
void Material::SetTextureScale(std::string_view property, Vector2 scale) {
  Store(textureScales_, property, scale);
}

void Material::EnableKeyword(std::string_view keyword) {
  // Testing first avoids building a string for a keyword that is already in the set.
  if (!keywords_.contains(keyword)) keywords_.emplace(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.contains(keyword);
}

}  // namespace eng
