/*
 * Holds a picture's size and optional pixels. The size is fixed at construction and SetPixels
 * accepts only a buffer that fits it, which is what lets GetPixel index the bytes after a bounds
 * check alone.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/kernel/Log.h"

namespace eng {

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(0, width)), height_(std::max(0, height)) {}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  const size_t expected = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  if (rgba.size() != expected) {
    Log::Error("Texture '" + name_ + "': " + std::to_string(rgba.size()) + " bytes of pixels for " +
               std::to_string(width_) + " x " + std::to_string(height_));
    return false;
  }
  pixels_ = std::move(rgba);
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  if (!hasPixels() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Row by row, four bytes a pixel: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  constexpr float kMax = 255.0f;
  return {pixels_[at] / kMax, pixels_[at + 1] / kMax, pixels_[at + 2] / kMax, pixels_[at + 3] / kMax};
}

}  // namespace eng
