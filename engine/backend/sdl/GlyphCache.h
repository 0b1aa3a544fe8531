#pragma once
// Pieces of text drawn by SDL_ttf into white textures (tinted when drawn), kept while they are used:
// a label that shows the same text frame after frame is rendered once.
#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace eng {

class Font;

class GlyphCache {
 public:
  // A piece unused for this many frames is freed.
  static constexpr int kKeepFrames = 120;

  struct Glyphs {
    SDL_Texture* texture = nullptr;
    int width = 0;   // pixels
    int height = 0;  // the font's height at the size: ascent to descent
  };

  explicit GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Null for text that draws nothing, a size the font cannot open, or a failed render.
  const Glyphs* Get(const std::shared_ptr<Font>& font, int pixelSize, const std::u32string& text);
  // Ages every piece by a frame and frees the old ones.
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<const Font*, int, std::u32string>;
  struct Entry {
    std::weak_ptr<Font> font;
    Glyphs glyphs;
    int idleFrames = 0;
  };
  Glyphs Render(const Font& font, int pixelSize, const std::u32string& text) const;

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
};

}  // namespace eng
