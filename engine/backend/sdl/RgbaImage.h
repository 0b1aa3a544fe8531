#pragma once
// A picture in memory as screenshots and reference images are kept: RGBA, 8 bits a channel, rows
// from the top (as PNG files and the renderer store them).
#include <cstdint>
#include <filesystem>
#include <vector>

typedef struct SDL_Renderer SDL_Renderer;

namespace eng {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool empty() const { return pixels.empty(); }
  // Channel c (0 red .. 3 alpha) of the pixel x from the left, y from the top.
  uint8_t At(int x, int y, int c) const {
    return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                  static_cast<size_t>(c)];
  }
};

// What the renderer shows now; empty, with an error line, when it cannot be read.
RgbaImage ReadRenderer(SDL_Renderer* renderer);
// Logs and answers false when the file cannot be written.
bool SavePng(const RgbaImage& image, const std::filesystem::path& file);
// Empty, with an error line, when the file cannot be read as a picture (decoded as textures are).
RgbaImage LoadPng(const std::filesystem::path& file);

// How far two pictures of the same size are apart, channel by channel (alpha left out: screens
// are opaque).
struct ImageDifference {
  bool sameSize = false;
  int maxError = 0;           // the largest difference of one channel, 0..255
  double meanError = 0;       // mean difference per channel
  double differingShare = 0;  // share of pixels with a channel further apart than the threshold
};
ImageDifference CompareImages(const RgbaImage& a, const RgbaImage& b, int threshold);

}  // namespace eng
