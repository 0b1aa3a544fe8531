/*
 * Get looks a piece up by font address, pixel size and text, and calls Render only when the entry
 * is new or its font has gone. EndFrame is meant to run once a frame, since idle time is counted
 * in its calls.
 */
#include "engine/backend/sdl/GlyphCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/kernel/Log.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace eng {

// The textures belong to the renderer, so the cache must be destroyed before it.
GlyphCache::~GlyphCache() {
  for (auto& [key, entry] : entries_)
    if (entry.glyphs.texture) SDL_DestroyTexture(entry.glyphs.texture);
}

GlyphCache::Glyphs GlyphCache::Render(const Font& font, int pixelSize, const std::u32string& text) const {
  Glyphs glyphs;
  TTF_Font* handle = font.Handle(pixelSize);
  if (!handle) return glyphs;
  const std::string utf8 = Utf32ToUtf8(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(handle, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    Log::Error("[Render] cannot draw text in " + font.Name() + ": " + TTF_GetError());
    return glyphs;
  }
  glyphs.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  glyphs.width = surface->w;
  glyphs.height = surface->h;
  SDL_FreeSurface(surface);
  if (!glyphs.texture) {
    Log::Error(std::string("[Render] cannot upload text: ") + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(glyphs.texture, SDL_BLENDMODE_BLEND);
  return glyphs;
}

const GlyphCache::Glyphs* GlyphCache::Get(const std::shared_ptr<Font>& font, int pixelSize,
                                          const std::u32string& text) {
  if (!font || text.empty()) return nullptr;
  auto [it, added] = entries_.try_emplace(Key{font.get(), pixelSize, text});
  Entry& entry = it->second;
  // A font freed and another opened at its address must not reuse its pieces.
  if (!added && entry.font.lock() != font) {
    if (entry.glyphs.texture) SDL_DestroyTexture(entry.glyphs.texture);
    added = true;
  }
  if (added) {
    entry.font = font;
    entry.glyphs = Render(*font, pixelSize, text);
  }
  entry.idleFrames = 0;
  // A failed render stays as an entry without a texture, so it is not retried and logged every
  // frame while the text is still asked for.
  return entry.glyphs.texture ? &entry.glyphs : nullptr;
}

void GlyphCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Get resets the count to 0, so a piece survives 120 calls without use and goes on the 121st.
    if (++it->second.idleFrames > kKeepFrames) {
      if (it->second.glyphs.texture) SDL_DestroyTexture(it->second.glyphs.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
