/*
 * Moves pictures between a renderer, PNG files and memory, and measures how far two of them
 * differ. Pixels are four bytes each in R, G, B, A order, rows from the top with no padding
 * between them. The functions share no state: each takes or answers a whole picture.
 */
#include "engine/backend/sdl/RgbaImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/kernel/Log.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

RgbaImage ReadRenderer(SDL_Renderer* renderer) {
  RgbaImage image;
  int w = 0;
  int h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::Error(std::string("[Screenshot] no picture to read: ") + SDL_GetError());
    return image;
  }
  // Multiplied as size_t, because the byte count of a large picture can exceed an int.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    Log::Error(std::string("[Screenshot] cannot read the screen: ") + SDL_GetError());
    return image;
  }
  image.width = w;
  image.height = h;
  image.pixels = std::move(pixels);
  return image;
}

bool SavePng(const RgbaImage& image, const std::filesystem::path& file) {
  if (image.empty()) {
    Log::Error("[Screenshot] nothing to write to " + file.string());
    return false;
  }
  // The surface borrows the picture's pixels without copying them, so the image must outlive it;
  // freeing the surface leaves them alone.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()),
                                                        image.width, image.height, 32, image.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    Log::Error("[Screenshot] cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

RgbaImage LoadPng(const std::filesystem::path& file) {
  RgbaImage image;
  const std::shared_ptr<Texture> texture = Texture::LoadPng(file);
  if (!texture) return image;
  image.width = texture->width();
  image.height = texture->height();
  image.pixels.resize(texture->pixels().size());
  // Textures keep rows from the bottom, pictures from the top.
  const size_t row = static_cast<size_t>(image.width) * 4;
  // With 3 rows, texture row 0 lands in picture row 2, row 1 stays and row 2 lands in row 0.
  for (int y = 0; y < image.height; ++y)
    std::copy_n(texture->pixels().begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * row), row,
                image.pixels.begin() +
                    static_cast<ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * row));
  return image;
}

// Alpha is ignored. A pixel differs when its worst channel error is above the threshold, while the
// mean is taken over channels: with threshold 8, a single pixel off by 3, 0 and 9 counts as
// differing and gives a mean of 4.
ImageDifference CompareImages(const RgbaImage& a, const RgbaImage& b, int threshold) {
  ImageDifference d;
  // Empty pictures are turned away here too, even when their sizes match.
  d.sameSize = a.width == b.width && a.height == b.height && !a.empty() && !b.empty();
  if (!d.sameSize) return d;
  int64_t total = 0;
  int64_t differing = 0;
  const size_t count = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  for (size_t p = 0; p < count; ++p) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int e = std::abs(int(a.pixels[p * 4 + c]) - int(b.pixels[p * 4 + c]));
      total += e;
      worst = std::max(worst, e);
    }
    d.maxError = std::max(d.maxError, worst);
    if (worst > threshold) ++differing;
  }
  d.meanError = static_cast<double>(total) / static_cast<double>(count * 3);
  d.differingShare = static_cast<double>(differing) / static_cast<double>(count);
  return d;
}

}  // namespace eng
