// PNG decoding through SDL_image, which needs no window or video subsystem.
#include <SDL_image.h>

#include <cstring>

#include "engine/kernel/Log.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) {
    Log::Error("Texture: cannot read '" + file.string() + "': " + IMG_GetError());
    return nullptr;
  }
  // RGBA32 is R, G, B, A in memory whatever the machine's byte order, as Texture keeps them.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    Log::Error("Texture: cannot convert '" + file.string() + "': " + SDL_GetError());
    return nullptr;
  }
  const int width = rgba->w;
  const int height = rgba->h;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  // The file's rows run from the top; ours from the bottom.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(height - 1 - y) * row,
                source + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());

  auto texture = std::make_shared<Texture>(file.stem().string(), width, height);
  if (!texture->SetPixels(std::move(pixels))) return nullptr;
  return texture;
}

}  // namespace eng
