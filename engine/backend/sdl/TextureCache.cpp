#include "engine/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kernel/Log.h"

namespace eng {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Upload(const Texture& texture) const {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     texture.width(), texture.height());
  const size_t row = static_cast<size_t>(texture.width()) * 4;
  std::vector<uint8_t> topFirst(texture.pixels().size());
  for (size_t y = 0, h = static_cast<size_t>(texture.height()); y < h; ++y)
    std::copy_n(texture.pixels().begin() + static_cast<ptrdiff_t>(y * row), row,
                topFirst.begin() + static_cast<ptrdiff_t>((h - 1 - y) * row));
  if (!t || SDL_UpdateTexture(t, nullptr, topFirst.data(), static_cast<int>(row)) != 0) {
    Log::Error("[Render] cannot upload texture '" + texture.name() + "': " + SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture || !texture->hasPixels()) return nullptr;
  Entry& entry = entries_[texture.get()];
  // Same address, other texture: the old one died and its memory was reused.
  const bool stale =
      entry.source.expired() || entry.source.lock() != texture || entry.pixels != texture->pixels().data();
  if (entry.texture && !stale) return entry.texture;
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.source = texture;
  entry.pixels = texture->pixels().data();
  entry.texture = Upload(*texture);
  return entry.texture;
}

void TextureCache::Trim() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
