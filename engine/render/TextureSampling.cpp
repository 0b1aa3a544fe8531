#include "engine/render/TextureSampling.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The pixel index of a wrapped coordinate along an edge of n pixels.
int Wrapped(float coordinate, int n) {
  const float fraction = coordinate - std::floor(coordinate);
  return std::clamp(static_cast<int>(fraction * static_cast<float>(n)), 0, n - 1);
}

}  // namespace

Color SampleTexture(const Texture& texture, Vector2 uv) {
  if (!texture.hasPixels()) return Color::White();
  return texture.GetPixel(Wrapped(uv.x, texture.width()), Wrapped(uv.y, texture.height()));
}

}  // namespace eng
