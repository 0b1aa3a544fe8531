#pragma once
// How something is drawn: a shader by name and its named properties (colours, floats, vectors,
// textures with their offset and scale) and keywords. Data only; the backend interprets it.
// Materials are shared through std::shared_ptr: a renderer that needs its own copy clones it.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Color.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Texture.h"
#include "engine/render/Vector4.h"

namespace eng {

class Material {
 public:
  static constexpr std::string_view kDefaultShader = "UI/Default";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";

  explicit Material(std::string shaderName = std::string(kDefaultShader));

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

  // Whether any property of that name was set, of whatever kind.
  bool HasProperty(std::string_view property) const;

  // Unset properties answer white, 0, the zero vector and no texture.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  Vector4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 value);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // Per texture property; an unset offset is (0, 0), an unset scale (1, 1).
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);

  Color color() const { return GetColor(kColor); }
  void SetColor(Color value) { SetColor(kColor, value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  std::vector<std::string> keywords() const { return {keywords_.begin(), keywords_.end()}; }

  // An independent copy: changing it leaves this material as it was (textures stay shared).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  template <class V>
  using Table = std::map<std::string, V, std::less<>>;

  std::string name_;
  std::string shaderName_;
  Table<Color> colors_;
  Table<float> floats_;
  Table<Vector4> vectors_;
  Table<std::shared_ptr<Texture>> textures_;
  Table<Vector2> textureOffsets_;
  Table<Vector2> textureScales_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace eng
