/*
 * Paints a list of UI elements with SDL. Paint reads the output height, then for each element sets
 * the clip and hands it to the drawing method for its kind. Images and text become quad meshes
 * that meet in DrawMesh: upright quads are copied as rectangles through CopyQuad, and the rest are
 * gathered as triangles for DrawVertices. Particles and trails fill the same vertex and index
 * buffers themselves, so a draw must finish with the buffers before the next begins. World y goes
 * up and the renderer's goes down, so each path subtracts y from outputHeight_, which only Paint
 * sets.
 */
#include "engine/backend/sdl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SoftwareBlit.h"
#include "engine/render/Camera.h"
#include "engine/render/CrossFadeShader.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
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

// Also serves as the full value of a colour channel in DrawTintedMesh, where a tint of 255, 255,
// 255 counts as no tint.
constexpr Uint8 kOpaqueAlpha = 255;

// Opaque textures are uploaded unblended (TextureCache); while one is drawn see-through, it
// blends for that draw.
class BlendWhileFading {
 public:
  // Acts only on a texture whose mode is "none"; one that blends already, or no texture at all, is
  // left alone and the destructor then has nothing to undo.
  BlendWhileFading(SDL_Texture* texture, bool fading) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (texture && fading && SDL_GetTextureBlendMode(texture, &mode) == 0 && mode == SDL_BLENDMODE_NONE) {
      texture_ = texture;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Puts the mode back at the end of the scope. CopyDirect reads the texture's mode to decide
  // whether to blend, so a mode left changed would make later opaque copies blend for nothing.
  ~BlendWhileFading() {
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  BlendWhileFading(const BlendWhileFading&) = delete;
  BlendWhileFading& operator=(const BlendWhileFading&) = delete;

 private:
  SDL_Texture* texture_ = nullptr;
};

// Clamps before scaling, since a value outside 0 to 1 would not fit the byte. 0.5 gives 127.5,
// which rounds to 128.
uint8_t Channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Maps that keep rectangles rectangles, the right way round.
bool Upright(const Affine2D& world) { return world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0; }

// The product is not clamped here; ToSdl does that when the colour becomes bytes.
Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Pixels per local unit of a map (the mean of its axes' stretch).
float PixelScale(const Affine2D& world) {
  // The determinant is the area stretch, so its root is the geometric mean: axes stretched by 2
  // and 8 give 4. The absolute value lets mirrored maps through, and a collapsed map gives 0,
  // which DrawPieces turns away.
  return std::sqrt(std::fabs(world.determinant()));
}

int PixelSize(float size) {
  return std::clamp(static_cast<int>(std::lround(size)), Font::kMinSize, Font::kMaxSize);
}

// The ascent of the first font in the chain, at the size the text was laid out in; 0 when the
// chain has no fonts.
float PrimaryAscent(std::string_view font, int size) {
  const FontChain& chain = TextFonts::ChainFor(font);
  return chain.Empty() ? 0 : static_cast<float>(chain.Fonts().front()->Ascent(size));
}

SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// A white dot fading out to its edge, for particles without a texture.
std::shared_ptr<Texture> SoftDot() {
  constexpr int kSize = 32;
  std::vector<uint8_t> px;
  px.reserve(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measured from the texel's centre and scaled to -1..1: column 0 lies at 0.5 / 32 * 2 - 1 =
      // -0.96875. Corners are further than 1 from the middle, so their fade is clamped to 0.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float fade = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // The root keeps more of the dot solid: a fade of 0.25 becomes alpha 0.5. The texels are
      // white so that the particle's colour shows unchanged.
      px.insert(px.end(), {255, 255, 255, Channel(std::sqrt(fade))});
    }
  auto dot = std::make_shared<Texture>("ParticleDot", kSize, kSize);
  dot->SetPixels(std::move(px));
  return dot;
}

}  // namespace

// A surface in another pixel format is ignored and everything goes through the renderer. textures_
// is told whether to keep readable pixels from target_, not from the argument, so target_ must
// stay declared before textures_ in the class.
UiPainter::UiPainter(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      target_(target && target->format->format == SDL_PIXELFORMAT_ARGB8888 ? target : nullptr),
      textures_(renderer, target_ != nullptr),
      glyphs_(renderer),
      dot_(SoftDot()) {}

// Fog wins over the camera. A skybox camera gives its plain background colour, and other clear
// flags give the fallback, as having no camera does.
Color UiPainter::SceneBackground(Color fallback) {
  if (RenderSettings::fog()) return RenderSettings::fogColor();
  const Camera* camera = Camera::main();
  if (camera && (camera->clearFlags() == CameraClearFlags::SolidColor ||
                 camera->clearFlags() == CameraClearFlags::Skybox))
    return camera->backgroundColor();
  return fallback;
}

void UiPainter::Clear(Color background) {
  SetClip(std::nullopt);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The background's alpha is dropped: the target is filled opaque.
  SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
  SDL_RenderClear(renderer_);
}

void UiPainter::PaintScene(Color background) {
  Clear(SceneBackground(background));
  Paint(BuildDrawList());
}

void UiPainter::Paint(const std::vector<UiElement>& elements) {
  int width = 0;
  // Asked on every call, so a resized output is picked up, and before the first SetClip, which
  // needs the height to turn y over.
  SDL_GetRendererOutputSize(renderer_, &width, &outputHeight_);
  // Clear leaves this mode at "none". Quads without a texture are filled with the draw colour and
  // need blending for their alpha to count.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const UiElement& e : elements) {
    // Only graphics can be skipped this way; elements that carry a renderer and no graphic go on.
    if (e.graphic && !e.drawn) continue;
    SetClip(e.clip);
    const uint32_t roles = RolesOf(*e.component());
    if (e.renderer) {
      if (auto* mesh = dynamic_cast<const TextMesh*>(e.renderer))
        DrawTextMesh(e, *mesh);
      else if (auto* particles = dynamic_cast<const ParticleSystemRenderer*>(e.renderer))
        DrawParticles(e, *particles);
      else if (auto* trail = dynamic_cast<const TrailRenderer*>(e.renderer))
        DrawTrail(e, *trail);
    } else if (roles & UiRole::kText) {
      DrawText(e, *static_cast<const Text*>(e.graphic));
    } else if (auto* image = dynamic_cast<const Image*>(e.graphic)) {
      DrawImage(e, *image);
    }
  }
  // Later drawing must not inherit the last element's clip. The caches are tidied only now, when
  // no element of this pass needs a texture any more.
  SetClip(std::nullopt);
  glyphs_.EndFrame();
  textures_.Trim();
}

// Rounds outwards, so pixels the clip covers in part still show. With a height of 100, x 10.2 to
// 20.5 and y 5.5 to 15.2 become left 10, top 84, width 11 and height 11.
void UiPainter::SetClip(const std::optional<Rect>& clip) {
  clip_.reset();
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
  // CopyDirect writes past the renderer and must cut by the same rect. The off-screen pixel is
  // stored too, so an empty clip hides direct copies as well.
  clip_ = rect;
}

// Answers false before anything is drawn when there is no target surface or textures_ holds no
// readable pixels for the texture, as with glyph pictures; CopyQuad then uses the renderer.
bool UiPainter::CopyDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color) {
  const std::optional<ArgbView> from = target_ ? textures_.Pixels(texture) : std::nullopt;
  if (!from) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &mode);
  // The copy loop is told only whether to blend or not, so a texture in another mode stays with
  // the renderer.
  if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) return false;
  const PixelRect whole{0, 0, target_->w, target_->h};
  ArgbCopy copy{.src = {src.x, src.y, src.w, src.h},
                // as the renderer takes a copy's place: cut to whole pixels
                .dst = {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)},
                .clip = clip_ ? PixelRect{clip_->x, clip_->y, clip_->w, clip_->h} : whole,
                .r = color.r,
                .g = color.g,
                .b = color.b,
                .a = color.a,
                .blend = mode == SDL_BLENDMODE_BLEND || color.a < kOpaqueAlpha};  // as BlendWhileFading
  SDL_RenderFlush(renderer_);  // what the renderer still holds goes under this copy
  // The view counts its row stride in pixels, SDL in bytes: a pitch of 7680 bytes is 1920 pixels.
  // The pitch may exceed the width, so the width cannot stand in for it.
  const ArgbView into{static_cast<uint32_t*>(target_->pixels), target_->w, target_->h,
                      target_->pitch / static_cast<int>(sizeof(uint32_t))};
  return DrawArgbCopy(*from, into, copy);
}

void UiPainter::DrawVertices(SDL_Texture* texture) {
  // Empty when DrawMesh has already copied each quad as a rectangle.
  if (indices_.empty()) return;
  const BlendWhileFading blend(texture, true);  // vertex colours may carry alpha
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

// True without a clip keyword, leaving the element's clip as Paint set it. Otherwise the
// material's rect takes that clip's place until Paint sets the next one. A rect without area
// answers false, and the caller draws nothing.
bool UiPainter::ClipToMaterial(const Material* material) {
  if (!material || !material->IsKeywordEnabled(kClipKeyword)) return true;
  const Vector4 r = material->GetVector(kClipRect);  // xMin, yMin, xMax, yMax in screen pixels
  if (r.z <= r.x || r.w <= r.y) return false;
  SetClip(Rect(r.x, r.y, r.z - r.x, r.w - r.y));
  return true;
}

// Builds one quad per particle and draws them in a single call, which works because they share one
// texture. Positions and velocities are used in x and y only.
void UiPainter::DrawParticles(const UiElement& e, const ParticleSystemRenderer& renderer) {
  const auto* system = renderer.gameObject()->GetComponent<ParticleSystem>();
  if (!system || system->particles().empty()) return;
  const Material* material = renderer.sharedMaterial().get();
  if (!ClipToMaterial(material)) return;
  std::shared_ptr<Texture> texture = material ? material->mainTexture() : nullptr;
  if (!texture) texture = dot_;
  const Color tint = material ? material->color() : Color::White();
  // World-space particles are already in screen pixels, the UI's world units.
  const Affine2D map = system->simulationSpace() == SimulationSpace::World ? Affine2D{} : e.world;
  const float height = static_cast<float>(outputHeight_);
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : system->particles()) {
    const Vector2 centre{p.position.x, p.position.y};
    Vector2 along{p.size / 2, 0};  // half the quad along its length
    Vector2 across{0, p.size / 2};
    const Vector2 velocity{p.velocity.x, p.velocity.y};
    const float speed = velocity.magnitude();
    Vector2 mid = centre;
    // A particle at rest has no direction to stretch along and stays a square; the test also keeps
    // the division below from dividing by zero.
    if (renderer.renderMode() == ParticleRenderMode::Stretch && speed > 0) {
      const Vector2 dir = velocity / speed;
      // Size 10, length scale 2, speed 100 and velocity scale 0.1 give 10 * 2 + 100 * 0.1 = 30.
      // The quad then reaches from the particle's position to 30 units behind it, still 10 wide.
      const float length = p.size * renderer.lengthScale() + speed * renderer.velocityScale();
      along = dir * (length / 2);
      across = Vector2(-dir.y, dir.x) * (p.size / 2);
      mid = centre - along;  // the head leads, the streak trails behind it
    }
    const SDL_Color c = ToSdl(Times(p.color, tint));
    const int base = static_cast<int>(vertices_.size());
    const Vector2 corners[4] = {mid - along - across, mid + along - across, mid + along + across,
                                mid - along + across};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // the renderer's v goes down
    for (int k = 0; k < 4; ++k) {
      const Vector2 q = map.Apply(corners[k]);
      vertices_.push_back({{q.x, height - q.y}, c, {uvs[k].x, uvs[k].y}});
    }
    // Two triangles that share the diagonal from corner 0 to corner 2; base moves them to this
    // particle's four vertices.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  DrawVertices(textures_.Get(texture));
}

// Builds a strip with two vertices per point, one on each side of the line, and joins neighbouring
// pairs by two triangles.
void UiPainter::DrawTrail(const UiElement& e, const TrailRenderer& trail) {
  // From the object (the ribbon's start) back through the points, newest first.
  std::vector<Vector2> line{e.world.Apply(Vector2())};
  for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it) {
    const Vector2 p{it->position.x, it->position.y};
    // Dropping a point equal to the one before it means each segment has a length. With two points
    // or more the total is then above zero, and the division by it below holds.
    if ((p - line.back()).magnitude() > 0) line.push_back(p);
  }
  if (line.size() < 2) return;
  const Material* material = trail.sharedMaterial().get();
  if (!ClipToMaterial(material)) return;
  const Color tint = material ? material->color() : Color::White();
  // Distance from the start of the ribbon to each point: segments of 30 and 10 give 0, 30 and 40,
  // so f runs 0, 0.75, 1. Width and colour thus follow length, not the number of points.
  std::vector<float> along{0};
  for (size_t i = 1; i < line.size(); ++i)
    along.push_back(along.back() + (line[i] - line[i - 1]).magnitude());
  const float total = along.back();
  const float height = static_cast<float>(outputHeight_);
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    // The ribbon's sides are square to the mean direction of the segments meeting here.
    const Vector2 before = line[i > 0 ? i - 1 : i];
    const Vector2 after = line[i + 1 < line.size() ? i + 1 : i];
    const Vector2 d = after - before;
    const float len = d.magnitude();
    // At either end only one segment counts. When the line turns straight back on itself, the
    // points before and after can coincide; the fixed upward normal then avoids dividing by zero.
    const Vector2 normal = len > 0 ? Vector2(-d.y / len, d.x / len) : Vector2(0, 1);
    const float f = along[i] / total;
    const Vector2 side = normal * (trail.WidthAt(f) / 2);
    const SDL_Color c = ToSdl(Times(trail.ColorAt(f), tint));
    for (float s : {-1.0f, 1.0f}) {
      const Vector2 q = line[i] + side * s;
      vertices_.push_back({{q.x, height - q.y}, c, {f, s < 0 ? 1.0f : 0.0f}});
    }
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1, so the segment ending at point 2 starts at b = 2 and
      // uses triangles 2, 3, 5 and 2, 5, 4.
      const int b = static_cast<int>(2 * (i - 1));
      for (int k : {0, 1, 3, 0, 3, 2}) indices_.push_back(b + k);
    }
  }
  DrawVertices(textures_.Get(material ? material->mainTexture() : nullptr));
}

// Corners 0 and 2 must be opposite ones. In a texture 64 wide and 32 high, u 0.25 to 0.5 and v 0
// to 0.5 give x 16 to 32 and y 16 to 32, as v is turned over. Sorting the edges loses their
// direction, so CopyQuad works out flips for itself.
std::optional<SDL_Rect> UiPainter::SourceRect(const MeshVertex* quad, SDL_Texture* texture) {
  int w = 0;
  int h = 0;
  // If the query fails the size stays 0, the rect comes out empty and the answer is none.
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const Vector2 uv0 = quad[0].uv;
  const Vector2 uv1 = quad[2].uv;
  const float sx0 = std::min(uv0.x, uv1.x) * static_cast<float>(w);
  const float sx1 = std::max(uv0.x, uv1.x) * static_cast<float>(w);
  const float sy0 = (1 - std::max(uv0.y, uv1.y)) * static_cast<float>(h);
  const float sy1 = (1 - std::min(uv0.y, uv1.y)) * static_cast<float>(h);
  // Room for float error, in texels: an edge at 33.0004 counts as 33, one at 33.5 does not.
  constexpr float kWhole = 1e-3f;
  for (float v : {sx0, sx1, sy0, sy1})
    if (std::fabs(v - std::round(v)) > kWhole) return std::nullopt;
  const SDL_Rect src{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                     static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
  if (src.w <= 0 || src.h <= 0) return std::nullopt;
  return src;
}

// The caller must have checked that the map is upright, since only corners 0 and 2 are mapped.
// True means the quad needs no more drawing, even if it was too small to show; false means nothing
// was drawn and DrawMesh must use triangles.
bool UiPainter::CopyQuad(const MeshVertex* quad, const Affine2D& world, SDL_Texture* texture,
                         SDL_Color color) {
  const Vector2 p0 = world.Apply(quad[0].position);
  const Vector2 p1 = world.Apply(quad[2].position);
  // Edges on whole pixels, rounded the same way for neighbours, so slices meet without seams.
  const float x0 = std::round(p0.x);
  const float x1 = std::round(p1.x);
  const float top = std::round(static_cast<float>(outputHeight_) - p1.y);
  const float bottom = std::round(static_cast<float>(outputHeight_) - p0.y);
  if (x1 <= x0 || bottom <= top) return true;  // smaller than a pixel: nothing to show
  const SDL_FRect dst{x0, top, x1 - x0, bottom - top};
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  const std::optional<SDL_Rect> whole = SourceRect(quad, texture);
  if (!whole) return false;
  const SDL_Rect& src = *whole;
  const Vector2 uv0 = quad[0].uv;
  const Vector2 uv1 = quad[2].uv;
  // SourceRect put the edges in rising order, so mirrored texture coordinates must be noticed
  // here. CopyDirect has no way to flip, and such quads go to the renderer.
  const int flip = (uv1.x < uv0.x ? SDL_FLIP_HORIZONTAL : 0) | (uv1.y < uv0.y ? SDL_FLIP_VERTICAL : 0);
  if (!flip && CopyDirect(texture, src, dst, color)) return true;
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const BlendWhileFading blend(texture, color.a < kOpaqueAlpha);
  if (flip)
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  // The modulation belongs to the texture, which other elements may share, so it goes back to
  // neutral after the copy.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

// Tries each quad as a rectangle first. Copies are drawn at once and the remaining quads together
// at the end, so in a mesh that mixes both, the triangles land on top whatever their place in the
// mesh.
void UiPainter::DrawMesh(const Mesh& mesh, const Affine2D& world, SDL_Texture* texture, Color color) {
  if (mesh.empty() || color.a <= 0) return;
  const SDL_Color c = ToSdl(color);
  const float height = static_cast<float>(outputHeight_);
  // Rectangles stay rectangles without rotation or mirroring: copy them (exact texels, and much
  // faster than triangles in software).
  const bool upright = Upright(world);
  vertices_.clear();
  indices_.clear();
  for (size_t q = 0; q < mesh.vertices.size(); q += 4) {
    if (mesh.quads && upright && q + 3 < mesh.vertices.size() &&
        CopyQuad(&mesh.vertices[q], world, texture, c))
      continue;
    // A mesh that is not made of quads is taken whole in the first round, which the break below
    // ends.
    const size_t last = mesh.quads ? std::min(q + 4, mesh.vertices.size()) : mesh.vertices.size();
    const int base = static_cast<int>(vertices_.size());
    for (size_t i = q; i < last; ++i) {
      const Vector2 p = world.Apply(mesh.vertices[i].position);
      vertices_.push_back({{p.x, height - p.y}, c, {mesh.vertices[i].uv.x, 1 - mesh.vertices[i].uv.y}});
    }
    if (!mesh.quads) {
      // The mesh's own indices fit as they are because its vertices are the only ones in the
      // buffer, starting at 0.
      indices_ = mesh.indices;
      break;
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  DrawVertices(texture);
}

// Tints are compared as bytes, so a colour of 0.999 per channel rounds to 255 and counts as white.
// GetTinted may answer null, for instance on the first request for a tint; the draw then falls
// back to modulation.
void UiPainter::DrawTintedMesh(const Mesh& mesh, const Affine2D& world, const std::shared_ptr<Texture>& texture,
                               Color color) {
  const SDL_Color c = ToSdl(color);
  const bool tinted = c.a == kOpaqueAlpha && (c.r != kOpaqueAlpha || c.g != kOpaqueAlpha || c.b != kOpaqueAlpha);
  // White, because the tint is already in the copy's texels and would otherwise be applied twice.
  if (SDL_Texture* copy = tinted ? textures_.GetTinted(texture, c) : nullptr)
    return DrawMesh(mesh, world, copy, Color::White());
  DrawMesh(mesh, world, textures_.Get(texture), color);
}

bool UiPainter::Hides(const Mesh& over, const std::shared_ptr<Texture>& overTexture, Color overColor,
                      const Mesh& under, const std::shared_ptr<Texture>& underTexture, const Affine2D& world) {
  // Get has to come before Opaque, which answers false until the copy is made.
  SDL_Texture* top = textures_.Get(overTexture);
  if (!top || !textures_.Opaque(overTexture) || ToSdl(overColor).a != kOpaqueAlpha) return false;
  // Both copied as rectangles (triangles may cover edge pixels another way) over the same boxes.
  if (!Upright(world) || !over.quads || !under.quads || over.empty() ||
      over.vertices.size() != under.vertices.size())
    return false;
  SDL_Texture* bottom = textures_.Get(underTexture);  // none: filled rectangles
  for (size_t q = 0; q + 3 < over.vertices.size(); q += 4) {
    // Equal positions go through the same rounding in CopyQuad and so cover the same pixels; a
    // mere near match could leave an edge of the lower image showing.
    for (size_t k = q; k < q + 4; ++k)
      if (over.vertices[k].position != under.vertices[k].position) return false;
    // A quad without whole texels would be drawn as triangles, so both textures must pass the test
    // that CopyQuad applies.
    if (!SourceRect(&over.vertices[q], top) || (bottom && !SourceRect(&under.vertices[q], bottom))) return false;
  }
  // Vertices beyond the last full quad were not compared: with 6 vertices only 4 were, so the
  // answer is false.
  return over.vertices.size() % 4 == 0;
}

void UiPainter::DrawImage(const UiElement& e, const Image& image) {
  const std::shared_ptr<Material>& material = image.material();
  Color color = image.color();
  // The element's alpha replaces the image's own; the material's alpha is multiplied in
  // afterwards.
  color.a = e.alpha();
  ImageShape shape = ShapeOf(image, e.rect);
  std::shared_ptr<Texture> texture = image.sprite() ? image.sprite()->texture() : nullptr;
  if (material) {
    color = Times(color, material->color());
    // The sprite's texture takes precedence; the material's is used only when there is none.
    if (!texture) texture = material->mainTexture();
    shape.uvScale = material->GetTextureScale(Material::kMainTex);
    shape.uvOffset = material->GetTextureOffset(Material::kMainTex);
  }
  const Mesh mesh = BuildImageMesh(shape);
  const bool crossFade = material && material->shaderName() == CrossFadeShader::kName;
  // Over an opaque first texture this is the exact blend first * (1 - ratio) + second * ratio.
  const float ratio = crossFade ? std::clamp(material->GetFloat(CrossFadeShader::kRatio), 0.0f, 1.0f) : 0;
  // Without a material the ratio is 0, so this return also guarantees that material is set for the
  // lines below.
  if (ratio <= 0) return DrawTintedMesh(mesh, e.world, texture, color);
  // Only the tiling changes between the two meshes. The rest of the shape is shared, which lets
  // Hides find the same boxes in both.
  shape.uvScale = material->GetTextureScale(CrossFadeShader::kSecondTex);
  shape.uvOffset = material->GetTextureOffset(CrossFadeShader::kSecondTex);
  const Mesh second = BuildImageMesh(shape);
  const std::shared_ptr<Texture> secondTexture = material->GetTexture(CrossFadeShader::kSecondTex);
  Color secondColor = color;
  // An alpha of 0.8 at ratio 0.25 becomes 0.2. Only when the result rounds to 255 can Hides answer
  // true and spare drawing the first texture.
  secondColor.a *= ratio;
  // Once the fade is over, the second texture covers every pixel of the first.
  if (!Hides(second, secondTexture, secondColor, mesh, texture, e.world)) DrawTintedMesh(mesh, e.world, texture, color);
  DrawTintedMesh(second, e.world, secondTexture, secondColor);
}

// Renders glyphs at their size on screen, then divides by the scale to place them in local units.
// Size 20 at scale 1.5 asks for 30-pixel glyphs; a picture 90 wide becomes 60 units, which the map
// stretches back to 90 pixels.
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
    // The ascent is measured at the pixel size and must be divided back. With the piece's top at
    // 100 and a primary ascent of 16 the baseline is 84; a fallback ascent of 36 at scale 2 adds
    // 18, so its top is 102.
    const float top = baseline + static_cast<float>(piece.font->Ascent(pixelSize)) / scale;
    const float w = static_cast<float>(glyphs->width) / scale;
    const float h = static_cast<float>(glyphs->height) / scale;
    quad.vertices.clear();
    quad.indices.clear();
    AppendQuad(quad, Rect(piece.topLeft.x, top - h, w, h), Rect(0, 0, 1, 1));
    Color c = piece.markupColor ? *piece.markupColor : color;
    // Markup replaces the colour, but the text's alpha still multiplies, so coloured words fade
    // with the rest: 0.5 in the markup and 0.5 in the text give 0.25.
    c.a = piece.markupColor ? piece.markupColor->a * color.a : color.a;
    DrawMesh(quad, world, glyphs->texture, c);
  }
}

void UiPainter::DrawText(const UiElement& e, const Text& text) {
  Color color = text.color();
  color.a = e.alpha();
  if (text.material()) color = Times(color, text.material()->color());
  // The ascent is taken at the layout size, not the size on screen, because the pieces' positions
  // are in layout units.
  DrawPieces(text.pieces(), e.world, text.fontSize(), PrimaryAscent(text.font(), text.fontSize()), color);
}

void UiPainter::DrawTextMesh(const UiElement& e, const TextMesh& mesh) {
  const int size = mesh.fontSize() > 0 ? mesh.fontSize() : TextMesh::kDefaultFontSize;
  // Pieces come in pixels of the font; the object's units are unitsPerPixel of them.
  const float k = mesh.unitsPerPixel();
  // Putting the unit scale into the map lets DrawPieces see it in the determinant: 0.1 units per
  // pixel under a world scale of 20 gives 2 screen pixels per font pixel.
  const Affine2D world = e.world * Affine2D::TRS({0, 0, 0}, 0, {k, k, 1});
  DrawPieces(mesh.Pieces(), world, size, PrimaryAscent(mesh.font(), size), mesh.color());
}

}  // namespace eng
