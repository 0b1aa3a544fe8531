#include "engine/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

// The format of the software targets (offscreen pictures, most windows): SDL's fast blitters,
// scaled ones too, are made for it, while copies into or out of other layouts take its slow
// per-pixel path.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr uint8_t kOpaque = 255;

bool AllOpaque(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != kOpaque) return false;
  return true;
}

uint32_t Packed(const SDL_Color& c) {
  return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// The renderer's own modulation: each channel times the tint's, over 255.
void Tint(std::vector<uint8_t>& rgba, const SDL_Color& tint) {
  const uint8_t m[3] = {tint.r, tint.g, tint.b};
  for (size_t i = 0; i < rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>(rgba[i + k] * m[k] / kOpaque);
}

}  // namespace

void TextureCache::Free(SDL_Texture*& copy) {
  if (!copy) return;
  readableCopies_.erase(copy);
  SDL_DestroyTexture(copy);
  copy = nullptr;
}

void TextureCache::Free(Entry& entry) {
  Free(entry.texture);
  Free(entry.tinted);
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) Free(entry);
}

bool TextureCache::Opaque(const std::shared_ptr<Texture>& texture) const {
  const auto it = entries_.find(texture.get());
  return it != entries_.end() && it->second.texture && it->second.opaque;
}

std::optional<ArgbView> TextureCache::Pixels(SDL_Texture* copy) const {
  const auto it = readableCopies_.find(copy);
  if (it == readableCopies_.end()) return std::nullopt;
  return it->second;
}

std::optional<ArgbView> TextureCache::LockedPixels(SDL_Texture* copy) {
  // A software renderer's streaming texture is a picture in memory that locking points to, with
  // what was uploaded in it; it stays where it is after unlocking.
  void* pixels = nullptr;
  int pitch = 0;
  int w = 0;
  int h = 0;
  if (SDL_QueryTexture(copy, nullptr, nullptr, &w, &h) != 0 || SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0)
    return std::nullopt;
  SDL_UnlockTexture(copy);
  return ArgbView{static_cast<uint32_t*>(pixels), w, h, pitch / static_cast<int>(sizeof(uint32_t))};
}

SDL_Texture* TextureCache::Upload(const Texture& texture, bool& opaque, const SDL_Color* tint) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat,
                                     readable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                     texture.width(), texture.height());
  const size_t row = static_cast<size_t>(texture.width()) * 4;
  std::vector<uint8_t> topFirst(texture.pixels().size());
  for (size_t y = 0, h = static_cast<size_t>(texture.height()); y < h; ++y)
    std::copy_n(texture.pixels().begin() + static_cast<ptrdiff_t>(y * row), row,
                topFirst.begin() + static_cast<ptrdiff_t>((h - 1 - y) * row));
  opaque = AllOpaque(topFirst);
  if (tint) Tint(topFirst, *tint);
  std::vector<uint8_t> converted(topFirst.size());
  if (!t ||
      SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32, topFirst.data(),
                        static_cast<int>(row), kTextureFormat, converted.data(), static_cast<int>(row)) != 0 ||
      SDL_UpdateTexture(t, nullptr, converted.data(), static_cast<int>(row)) != 0) {
    Log::Error("[Render] cannot upload texture '" + texture.name() + "': " + SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  // Opaque pictures drawn at full alpha look the same unblended, and copy many times faster in
  // software; the painter blends them while they fade (BlendWhileFading).
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (readable_)
    if (const std::optional<ArgbView> view = LockedPixels(t)) readableCopies_.emplace(t, *view);
  return t;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture || !texture->hasPixels()) return nullptr;
  Entry& entry = entries_[texture.get()];
  // Same address, other texture: the old one died and its memory was reused.
  const bool stale =
      entry.source.expired() || entry.source.lock() != texture || entry.pixels != texture->pixels().data();
  if (entry.texture && !stale) return entry.texture;
  Free(entry);
  entry.source = texture;
  entry.pixels = texture->pixels().data();
  entry.texture = Upload(*texture, entry.opaque);
  return entry.texture;
}

SDL_Texture* TextureCache::GetTinted(const std::shared_ptr<Texture>& texture, const SDL_Color& tint) {
  if (!Get(texture)) return nullptr;
  Entry& entry = entries_[texture.get()];
  if (!entry.opaque) return nullptr;
  const uint32_t packed = Packed(tint);
  if (entry.tinted && entry.tint == packed) return entry.tinted;
  const bool steady = entry.lastAsked == packed;
  entry.lastAsked = packed;
  if (!steady) return nullptr;
  Free(entry.tinted);
  bool opaque = false;
  entry.tinted = Upload(*texture, opaque, &tint);
  entry.tint = packed;
  return entry.tinted;
}

void TextureCache::Trim() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
