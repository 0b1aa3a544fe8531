#pragma once
// Draws what the canvases show onto an SDL renderer: the same code for the window and for
// offscreen pictures. Elements come from the draw list, bottom first.
//
// Images: sprite (or the material's main texture) with tint, slicing, tiling and fills, the
// material's colour and main-texture tiling; the cross-fade material draws its second texture over
// the first by its ratio. Text: SDL_ttf pieces in the order laid out, at the pixel size the canvas
// scale gives. Masks clip to their screen-aligned bounds; canvas groups fade. Particles are
// sprites (the material's texture, else a soft dot) facing the screen or stretched along their
// velocity; trails are ribbons through their points; both clip to the material's "_ClipRect" while
// its "UI_CLIP" keyword is on. Behind everything: the main camera's background colour, or the fog
// colour while fog is on (the distant scene is all fog).
#include <SDL2/SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/GlyphCache.h"
#include "engine/backend/sdl/ImageMesh.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/kernel/Color.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiElements.h"

namespace eng {

class Image;
class Material;
class ParticleSystemRenderer;
class TrailRenderer;
class Text;
class TextMesh;
struct TextPiece;

class UiPainter {
 public:
  static constexpr std::string_view kClipKeyword = "UI_CLIP";
  static constexpr std::string_view kClipRect = "_ClipRect";

  // The renderer must outlive the painter. target: when the renderer is a software one drawing
  // into that 32-bit ARGB surface, the copies it makes slowly are drawn straight into it instead
  // (DrawArgbCopy: the same pixels).
  explicit UiPainter(SDL_Renderer* renderer, SDL_Surface* target = nullptr);

  // Fills the whole target with the scene's background colour.
  void Clear(Color background);
  // Draws the elements over what is there.
  void Paint(const std::vector<UiElement>& elements);
  // Clear to the scene's background (the given colour without a main camera), then the scene's
  // draw list.
  void PaintScene(Color background);
  // What shows behind the canvases.
  static Color SceneBackground(Color fallback);

  SDL_Renderer* renderer() const { return renderer_; }
  const TextureCache& textures() const { return textures_; }
  const GlyphCache& glyphs() const { return glyphs_; }

 private:
  void DrawImage(const UiElement& e, const Image& image);
  void DrawText(const UiElement& e, const Text& text);
  void DrawTextMesh(const UiElement& e, const TextMesh& mesh);
  void DrawPieces(const std::vector<TextPiece>& pieces, const Affine2D& world, int size, float primaryAscent,
                  Color color);
  void DrawParticles(const UiElement& e, const ParticleSystemRenderer& renderer);
  void DrawTrail(const UiElement& e, const TrailRenderer& trail);
  void DrawMesh(const Mesh& mesh, const Affine2D& world, SDL_Texture* texture, Color color);
  // An opaque texture under a steady tint is drawn from a tinted copy (TextureCache::GetTinted).
  void DrawTintedMesh(const Mesh& mesh, const Affine2D& world, const std::shared_ptr<Texture>& texture, Color color);
  // One quad of a mesh as a rectangle copy, the software renderer's fast path; false when the
  // quad does not map to whole texels.
  bool CopyQuad(const MeshVertex* quad, const Affine2D& world, SDL_Texture* texture, SDL_Color color);
  // The texels a quad shows, when they are whole ones.
  static std::optional<SDL_Rect> SourceRect(const MeshVertex* quad, SDL_Texture* texture);
  // Whether drawing over hides every pixel that drawing under would leave: then under is skipped.
  bool Hides(const Mesh& over, const std::shared_ptr<Texture>& overTexture, Color overColor, const Mesh& under,
             const std::shared_ptr<Texture>& underTexture, const Affine2D& world);
  // The copy drawn into the target surface by our own loop; false when it is the renderer's to draw.
  bool CopyDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color);
  void DrawVertices(SDL_Texture* texture);
  // Clips an effect to its material's rect; answers false when nothing of it can show.
  bool ClipToMaterial(const Material* material);
  void SetClip(const std::optional<Rect>& clip);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  std::optional<SDL_Rect> clip_;  // the renderer's clip rect; none for the whole target
  TextureCache textures_;
  GlyphCache glyphs_;
  int outputHeight_ = 0;
  std::shared_ptr<Texture> dot_;      // particles without a texture of their own
  std::vector<SDL_Vertex> vertices_;  // reused from draw to draw
  std::vector<int> indices_;
};

}  // namespace eng
