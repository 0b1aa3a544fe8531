#include "engine/backend/sdl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/text/FontChain.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFonts.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/TextPlacement.h"

namespace eng {
namespace {

uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Pixels per local unit of a map (the mean of its axes' stretch).
float PixelScale(const Affine2D& world) {
  return std::sqrt(std::fabs(world.determinant()));
}

int PixelSize(float size) {
  return std::clamp(static_cast<int>(std::lround(size)), Font::kMinSize, Font::kMaxSize);
}

float PrimaryAscent(std::string_view font, int size) {
  const FontChain& chain = TextFonts::ChainFor(font);
  return chain.Empty() ? 0 : static_cast<float>(chain.Fonts().front()->Ascent(size));
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), glyphs_(renderer) {}

void UiPainter::Clear(Color background) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
  SDL_RenderClear(renderer_);
}

void UiPainter::PaintScene(Color background) {
  Clear(background);
  Paint(BuildDrawList());
}

void UiPainter::Paint(const std::vector<UiElement>& elements) {
  int width = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &outputHeight_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const UiElement& e : elements) {
    if (e.graphic && !e.drawn) continue;
    SetClip(e.clip);
    const uint32_t roles = RolesOf(*e.component());
    if (e.renderer) {
      if (auto* mesh = dynamic_cast<const TextMesh*>(e.renderer)) DrawTextMesh(e, *mesh);
    } else if (roles & UiRole::kText) {
      DrawText(e, *static_cast<const Text*>(e.graphic));
    } else if (auto* image = dynamic_cast<const Image*>(e.graphic)) {
      DrawImage(e, *image);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  glyphs_.EndFrame();
  textures_.Trim();
}

void UiPainter::SetClip(const std::optional<Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Screen rects have y up; the renderer's go down from the top.
  const int x0 = static_cast<int>(std::floor(clip->xMin()));
  const int x1 = static_cast<int>(std::ceil(clip->xMax()));
  const int top = outputHeight_ - static_cast<int>(std::ceil(clip->yMax()));
  const int bottom = outputHeight_ - static_cast<int>(std::floor(clip->yMin()));
  // An empty clip rect means "no clipping" to SDL: clip to one pixel off screen instead.
  SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (rect.w == 0 || rect.h == 0) rect = {-1, -1, 1, 1};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void UiPainter::DrawMesh(const Mesh& mesh, const Affine2D& world, SDL_Texture* texture, Color color) {
  if (mesh.empty() || color.a <= 0) return;
  const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  const float height = static_cast<float>(outputHeight_);
  vertices_.clear();
  for (const MeshVertex& v : mesh.vertices) {
    const Vector2 p = world.Apply(v.position);
    vertices_.push_back({{p.x, height - p.y}, c, {v.uv.x, v.uv.y}});
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void UiPainter::DrawImage(const UiElement& e, const Image& image) {
  const std::shared_ptr<Material>& material = image.material();
  Color color = image.color();
  color.a = e.alpha();
  ImageShape shape = ShapeOf(image, e.rect);
  std::shared_ptr<Texture> texture = image.sprite() ? image.sprite()->texture() : nullptr;
  if (material) {
    color = Times(color, material->color());
    if (!texture) texture = material->mainTexture();
    shape.uvScale = material->GetTextureScale(Material::kMainTex);
    shape.uvOffset = material->GetTextureOffset(Material::kMainTex);
  }
  DrawMesh(BuildImageMesh(shape), e.world, textures_.Get(texture), color);
  if (!material || material->shaderName() != kCrossFadeShader) return;
  // Over an opaque first texture this is the exact blend first * (1 - ratio) + second * ratio.
  const float ratio = std::clamp(material->GetFloat(kRatio), 0.0f, 1.0f);
  if (ratio <= 0) return;
  shape.uvScale = material->GetTextureScale(kSecondTex);
  shape.uvOffset = material->GetTextureOffset(kSecondTex);
  color.a *= ratio;
  DrawMesh(BuildImageMesh(shape), e.world, textures_.Get(material->GetTexture(kSecondTex)), color);
}

void UiPainter::DrawPieces(const std::vector<TextPiece>& pieces, const Affine2D& world, int size,
                           float primaryAscent, Color color) {
  const float scale = PixelScale(world);
  if (scale <= 0) return;
  const int pixelSize = PixelSize(static_cast<float>(size) * scale);
  Mesh quad;
  for (const TextPiece& piece : pieces) {
    const GlyphCache::Glyphs* glyphs = glyphs_.Get(piece.font, pixelSize, piece.text);
    if (!glyphs) continue;
    // Lines are laid out on the first font's baseline; a fallback font's piece sits on it too.
    const float baseline = piece.topLeft.y - primaryAscent;
    const float top = baseline + static_cast<float>(piece.font->Ascent(pixelSize)) / scale;
    const float w = static_cast<float>(glyphs->width) / scale;
    const float h = static_cast<float>(glyphs->height) / scale;
    quad.vertices.clear();
    quad.indices.clear();
    // The glyph picture's rows go down from its top.
    AppendQuad(quad, Rect(piece.topLeft.x, top - h, w, h), Rect(0, 1, 1, -1));
    Color c = piece.markupColor ? *piece.markupColor : color;
    c.a = piece.markupColor ? piece.markupColor->a * color.a : color.a;
    DrawMesh(quad, world, glyphs->texture, c);
  }
}

void UiPainter::DrawText(const UiElement& e, const Text& text) {
  Color color = text.color();
  color.a = e.alpha();
  if (text.material()) color = Times(color, text.material()->color());
  DrawPieces(text.pieces(), e.world, text.fontSize(), PrimaryAscent(text.font(), text.fontSize()), color);
}

void UiPainter::DrawTextMesh(const UiElement& e, const TextMesh& mesh) {
  const int size = mesh.fontSize() > 0 ? mesh.fontSize() : TextMesh::kDefaultFontSize;
  // Pieces come in pixels of the font; the object's units are unitsPerPixel of them.
  const float k = mesh.unitsPerPixel();
  const Affine2D world = e.world * Affine2D::TRS({0, 0, 0}, 0, {k, k, 1});
  DrawPieces(mesh.Pieces(), world, size, PrimaryAscent(mesh.font(), size), mesh.color());
}

}  // namespace eng
