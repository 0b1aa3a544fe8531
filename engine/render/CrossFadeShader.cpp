/*
 * Computes one blended pixel colour on the CPU from a material's two textures. An unset ratio
 * reads 0 from the material and so shows the main texture.
 */
#include "engine/render/CrossFadeShader.h"

#include <algorithm>

#include "engine/render/ColorMath.h"
#include "engine/render/TextureSampling.h"

namespace eng {
namespace {

Color SampleProperty(const Material& material, std::string_view property, Vector2 uv) {
  const std::shared_ptr<Texture> texture = material.GetTexture(property);
  if (!texture) return Color::White();
  const Vector2 scale = material.GetTextureScale(property);
  const Vector2 offset = material.GetTextureOffset(property);
  // Scale applies before offset: with scale 0.5 and offset 0.25, coordinate 1 samples at 0.75.
  return SampleTexture(*texture, {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y});
}

}  // namespace

Color CrossFadeShader::Sample(const Material& material, Vector2 uv) {
  const float ratio = std::clamp(material.GetFloat(kRatio), 0.0f, 1.0f);
  return Lerp(SampleProperty(material, kMainTex, uv), SampleProperty(material, kSecondTex, uv), ratio);
}

}  // namespace eng
