#pragma once
// Renderer copies of engine textures, made on first use and again when the pixels change.
// Engine rows go up from the bottom; the renderer's go down from the top, so they are turned over
// on the way: an engine texture coordinate v is the renderer's 1 - v, as for text pictures.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/backend/sdl/SoftwareBlit.h"
#include "engine/render/Texture.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
struct SDL_Color;

namespace eng {

class TextureCache {
 public:
  // readable: the renderer is a software one, whose copies' pixels Pixels then answers (for
  // drawing them without the renderer).
  explicit TextureCache(SDL_Renderer* renderer, bool readable = false) : renderer_(renderer), readable_(readable) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null for no texture or one without pixels (drawn as plain colour), and when uploading fails.
  SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
  // An opaque texture with every texel multiplied by the tint, as the renderer's colour modulation
  // would do in each draw: a tinted background then copies without per-pixel work. Made once the
  // same tint is asked twice in a row (a tint that changes every frame would upload every frame);
  // null until then, and for textures that are not opaque: draw with modulation instead.
  SDL_Texture* GetTinted(const std::shared_ptr<Texture>& texture, const SDL_Color& tint);
  // Whether every texel of the texture's copy is opaque; false before Get made it.
  bool Opaque(const std::shared_ptr<Texture>& texture) const;
  // Frees the copies of textures that no longer exist.
  void Trim();
  size_t size() const { return entries_.size(); }
  // The pixels of a copy this cache made, where the renderer holds them (32-bit ARGB, rows from
  // the top); none unless readable, and for textures of others.
  std::optional<ArgbView> Pixels(SDL_Texture* copy) const;

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    SDL_Texture* texture = nullptr;
    const void* pixels = nullptr;  // the buffer uploaded: SetPixels replaces it
    bool opaque = false;
    SDL_Texture* tinted = nullptr;
    uint32_t tint = 0;       // of the tinted copy, packed RGB
    uint32_t lastAsked = 0;  // the tint asked last, packed RGB
  };
  // The copy and whether every texel is opaque; tint multiplies every texel's colour.
  SDL_Texture* Upload(const Texture& texture, bool& opaque, const SDL_Color* tint = nullptr);
  static std::optional<ArgbView> LockedPixels(SDL_Texture* copy);
  void Free(SDL_Texture*& copy);
  void Free(Entry& entry);

  SDL_Renderer* renderer_;
  bool readable_;
  std::map<const Texture*, Entry> entries_;
  // Where each readable copy's pixels lie, found once when it is made: a painter asks per draw.
  std::unordered_map<SDL_Texture*, ArgbView> readableCopies_;
};

}  // namespace eng
