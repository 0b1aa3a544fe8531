#pragma once
// Renderer copies of engine textures, made on first use and again when the pixels change.
// Engine rows go up from the bottom; the renderer's go down from the top, so they are turned over
// on the way: an engine texture coordinate v is the renderer's 1 - v, as for text pictures.
#include <map>
#include <memory>

#include "engine/render/Texture.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace eng {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null for no texture or one without pixels (drawn as plain colour), and when uploading fails.
  SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
  // Frees the copies of textures that no longer exist.
  void Trim();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    SDL_Texture* texture = nullptr;
    const void* pixels = nullptr;  // the buffer uploaded: SetPixels replaces it
  };
  SDL_Texture* Upload(const Texture& texture) const;

  SDL_Renderer* renderer_;
  std::map<const Texture*, Entry> entries_;
};

}  // namespace eng
