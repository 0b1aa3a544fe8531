// PNG decoding through SDL_image, which needs no window or video subsystem. The one decoder of the
// program: files, downloaded bytes and reference pictures all come through here.
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/kernel/Log.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// `where` names the source in error lines: the file, or the name given for bytes in memory.
std::shared_ptr<Texture> Decode(std::string_view bytes, std::string name, const std::string& where) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr loaded(stream ? IMG_Load_RW(stream, /*freesrc=*/1) : nullptr);
  if (!loaded) {
    Log::Error("Texture: cannot decode '" + where + "': " + IMG_GetError());
    return nullptr;
  }
  // RGBA32 is R, G, B, A in memory whatever the machine's byte order, as Texture keeps them.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    Log::Error("Texture: cannot convert '" + where + "': " + SDL_GetError());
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

  auto texture = std::make_shared<Texture>(std::move(name), width, height);
  if (!texture->SetPixels(std::move(pixels))) return nullptr;
  return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::DecodePng(std::string_view bytes, std::string name) {
  const std::string where = name;
  return Decode(bytes, std::move(name), where);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Texture: cannot read '" + file.string() + "'");
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return Decode(bytes.str(), file.stem().string(), file.string());
}

}  // namespace eng
