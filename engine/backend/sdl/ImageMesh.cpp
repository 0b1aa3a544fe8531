#include "engine/backend/sdl/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Pieces thinner than this (in sprite repeats) come from rounding at a tile edge and are dropped.
constexpr float kSliver = 1e-4f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// A quad of the image: its box in local units and the part of the sprite it shows, in sprite
// space ([0, 1] is the whole sprite once; more repeats it).
struct Patch {
  Rect box;
  Rect sprite;
};

// Where sprite coordinate s lands in the texture, repeat already taken off.
Vector2 TextureUv(const ImageShape& shape, Vector2 s) {
  const Rect& uv = shape.spriteUv;
  return {uv.x + s.x * uv.width, uv.y + s.y * uv.height};
}

Vector2 Tiled(const ImageShape& shape, Vector2 s) {
  return {s.x * shape.uvScale.x + shape.uvOffset.x, s.y * shape.uvScale.y + shape.uvOffset.y};
}

void PushQuad(Mesh& mesh, const Rect& box, Vector2 uv0, Vector2 uv1) {
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({{box.xMin(), box.yMin()}, {uv0.x, uv0.y}});
  mesh.vertices.push_back({{box.xMax(), box.yMin()}, {uv1.x, uv0.y}});
  mesh.vertices.push_back({{box.xMax(), box.yMax()}, {uv1.x, uv1.y}});
  mesh.vertices.push_back({{box.xMin(), box.yMax()}, {uv0.x, uv1.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

// The cuts of [a, b] (sprite coordinates, either order) at whole numbers: pairs of box fractions
// and the repeat each piece falls in.
struct Cut {
  float t0, t1;  // fractions of the box edge
  float s0, s1;  // sprite coordinates inside one repeat, 0..1
};

std::vector<Cut> CutAtRepeats(float a, float b) {
  std::vector<Cut> cuts;
  if (a == b) {
    const float f = a - std::floor(a);
    cuts.push_back({0, 1, f, f});
    return cuts;
  }
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  for (float k = std::floor(lo); k < hi; k += 1) {
    const float from = std::max(lo, k);
    const float to = std::min(hi, k + 1);
    if (to - from < kSliver) continue;
    cuts.push_back({(from - a) / (b - a), (to - a) / (b - a), from - k, to - k});
  }
  return cuts;
}

void EmitPatch(Mesh& mesh, const ImageShape& shape, const Patch& p) {
  if (p.box.width <= 0 || p.box.height <= 0) return;
  const Vector2 s0 = Tiled(shape, {p.sprite.xMin(), p.sprite.yMin()});
  const Vector2 s1 = Tiled(shape, {p.sprite.xMax(), p.sprite.yMax()});
  for (const Cut& cx : CutAtRepeats(s0.x, s1.x)) {
    for (const Cut& cy : CutAtRepeats(s0.y, s1.y)) {
      const float x0 = p.box.x + p.box.width * std::min(cx.t0, cx.t1);
      const float x1 = p.box.x + p.box.width * std::max(cx.t0, cx.t1);
      const float y0 = p.box.y + p.box.height * std::min(cy.t0, cy.t1);
      const float y1 = p.box.y + p.box.height * std::max(cy.t0, cy.t1);
      // The piece's left edge shows the cut's value at the smaller box fraction.
      const bool flipX = cx.t0 > cx.t1;
      const bool flipY = cy.t0 > cy.t1;
      const Vector2 uv0 = TextureUv(shape, {flipX ? cx.s1 : cx.s0, flipY ? cy.s1 : cy.s0});
      const Vector2 uv1 = TextureUv(shape, {flipX ? cx.s0 : cx.s1, flipY ? cy.s0 : cy.s1});
      PushQuad(mesh, Rect(x0, y0, x1 - x0, y1 - y0), uv0, uv1);
    }
  }
}

Rect PreserveAspect(const Rect& rect, Vector2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  const float rectRatio = rect.width / rect.height;
  // The box is placed around its pivot: the fitted box keeps the pivot where it was.
  const Vector2 pivot{-rect.x / rect.width, -rect.y / rect.height};
  Rect fitted = rect;
  if (spriteRatio > rectRatio) {
    fitted.height = rect.width / spriteRatio;
    fitted.y += (rect.height - fitted.height) * pivot.y;
  } else {
    fitted.width = rect.height * spriteRatio;
    fitted.x += (rect.width - fitted.width) * pivot.x;
  }
  return fitted;
}

void BuildSliced(Mesh& mesh, const ImageShape& shape) {
  const Rect& r = shape.rect;
  const SpriteBorder& b = shape.border;
  // Borders keep their size in units (a sprite pixel is a unit) until the box is too small for
  // both, then they shrink together.
  const float fx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1;
  const float fy = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1;
  const float xs[4] = {r.xMin(), r.xMin() + b.left * fx, r.xMax() - b.right * fx, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.bottom * fy, r.yMax() - b.top * fy, r.yMax()};
  const Vector2 size = shape.spriteSize;
  const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
  const float vs[4] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      EmitPatch(mesh, shape,
                {Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                 Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j])});
}

void BuildTiled(Mesh& mesh, const ImageShape& shape) {
  const Rect& r = shape.rect;
  // Whole sprites from the bottom-left corner, a unit per sprite pixel.
  EmitPatch(mesh, shape, {r, Rect(0, 0, r.width / shape.spriteSize.x, r.height / shape.spriteSize.y)});
}

// Where a ray from c (inside or on the unit square) leaves the square.
Vector2 LeaveSquare(Vector2 c, float angle) {
  const float dx = std::cos(angle);
  const float dy = std::sin(angle);
  constexpr float kNone = 1e9f;
  constexpr float kFlat = 1e-6f;
  const float tx = dx > kFlat ? (1 - c.x) / dx : dx < -kFlat ? -c.x / dx : kNone;
  const float ty = dy > kFlat ? (1 - c.y) / dy : dy < -kFlat ? -c.y / dy : kNone;
  const float t = std::min(tx, ty);
  return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// The filled part of a radial fill, as a fan around its centre in unit-square coordinates.
std::vector<Vector2> RadialFan(const ImageShape& shape) {
  Vector2 centre{0.5f, 0.5f};
  float start = 0;
  float span = 360;
  const int origin = ((shape.fillOrigin % 4) + 4) % 4;
  const float turn = shape.fillClockwise ? 1.0f : -1.0f;
  switch (shape.fillMethod) {
    case FillMethod::Radial360: {
      constexpr float kToward[4] = {-90, 180, 90, 0};  // bottom, left, top, right
      start = kToward[origin];
      break;
    }
    case FillMethod::Radial180: {
      constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      constexpr float kInward[4] = {90, 0, -90, 180};
      centre = kEdge[origin];
      span = 180;
      start = kInward[origin] + 90 * turn;
      break;
    }
    default: {  // Radial90
      constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      constexpr float kInward[4] = {45, -45, -135, 135};
      centre = kCorner[origin];
      span = 90;
      start = kInward[origin] + 45 * turn;
      break;
    }
  }
  // Clockwise on a y-up plane is towards smaller angles.
  const float sweep = -turn * span * std::clamp(shape.fillAmount, 0.0f, 1.0f);
  std::vector<Vector2> fan{centre, LeaveSquare(centre, start * kDegrees)};
  constexpr Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  struct Along {
    float degrees;
    Vector2 point;
  };
  std::vector<Along> corners;
  for (Vector2 corner : kCorners) {
    const Vector2 d = corner - centre;
    if (d.magnitude() < kSliver) continue;
    float along = (std::atan2(d.y, d.x) / kDegrees - start) * (sweep < 0 ? -1 : 1);
    along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
    if (along > kSliver && along < std::fabs(sweep) - kSliver) corners.push_back({along, corner});
  }
  std::sort(corners.begin(), corners.end(),
            [](const Along& a, const Along& b) { return a.degrees < b.degrees; });
  for (const Along& c : corners) fan.push_back(c.point);
  fan.push_back(LeaveSquare(centre, (start + sweep) * kDegrees));
  return fan;
}

void BuildRadial(Mesh& mesh, const ImageShape& shape, const Rect& box) {
  if (shape.fillAmount <= 0) return;
  const std::vector<Vector2> fan = RadialFan(shape);
  mesh.quads = false;
  const int base = static_cast<int>(mesh.vertices.size());
  for (Vector2 n : fan) {
    const Vector2 position{box.x + n.x * box.width, box.y + n.y * box.height};
    // A fan cannot be cut at repeats: tiling a radial fill clamps instead.
    Vector2 s = Tiled(shape, n);
    s = {std::clamp(s.x, 0.0f, 1.0f), std::clamp(s.y, 0.0f, 1.0f)};
    mesh.vertices.push_back({position, TextureUv(shape, s)});
  }
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
    for (int k : {0, i, i + 1}) mesh.indices.push_back(base + k);
}

void BuildFilled(Mesh& mesh, const ImageShape& shape, const Rect& box) {
  const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const bool fromFar = shape.fillOrigin == 1;  // right or top
  switch (shape.fillMethod) {
    case FillMethod::Horizontal: {
      const float x0 = fromFar ? 1 - amount : 0;
      EmitPatch(
          mesh, shape,
          {Rect(box.x + x0 * box.width, box.y, amount * box.width, box.height), Rect(x0, 0, amount, 1)});
      return;
    }
    case FillMethod::Vertical: {
      const float y0 = fromFar ? 1 - amount : 0;
      EmitPatch(
          mesh, shape,
          {Rect(box.x, box.y + y0 * box.height, box.width, amount * box.height), Rect(0, y0, 1, amount)});
      return;
    }
    default:
      BuildRadial(mesh, shape, box);
      return;
  }
}

}  // namespace

float Mesh::Area() const {
  float area = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector2 a = vertices[static_cast<size_t>(indices[i])].position;
    const Vector2 b = vertices[static_cast<size_t>(indices[i + 1])].position;
    const Vector2 c = vertices[static_cast<size_t>(indices[i + 2])].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

ImageShape ShapeOf(const Image& image, const Rect& rect) {
  ImageShape shape;
  shape.rect = rect;
  if (const std::shared_ptr<Sprite>& sprite = image.sprite()) {
    shape.spriteUv = sprite->uvRect();
    shape.spriteSize = sprite->size();
    shape.border = sprite->border();
  }
  shape.type = image.type();
  shape.fillMethod = image.fillMethod();
  shape.fillAmount = image.fillAmount();
  shape.fillOrigin = image.fillOrigin();
  shape.fillClockwise = image.fillClockwise();
  shape.preserveAspect = image.preserveAspect();
  return shape;
}

Mesh BuildImageMesh(const ImageShape& shape) {
  Mesh mesh;
  if (shape.rect.width <= 0 || shape.rect.height <= 0) return mesh;
  const bool hasSprite = shape.spriteSize.x > 0 && shape.spriteSize.y > 0;
  switch (shape.type) {
    case ImageType::Sliced:
      // Without a border to keep, slicing is a plain stretch.
      if (hasSprite && !shape.border.empty()) {
        BuildSliced(mesh, shape);
        return mesh;
      }
      break;
    case ImageType::Tiled:
      if (hasSprite) {
        BuildTiled(mesh, shape);
        return mesh;
      }
      break;
    case ImageType::Filled:
      BuildFilled(mesh, shape,
                  shape.preserveAspect ? PreserveAspect(shape.rect, shape.spriteSize) : shape.rect);
      return mesh;
    case ImageType::Simple:
      break;
  }
  const Rect box = shape.type == ImageType::Simple && shape.preserveAspect
                       ? PreserveAspect(shape.rect, shape.spriteSize)
                       : shape.rect;
  EmitPatch(mesh, shape, {box, Rect(0, 0, 1, 1)});
  return mesh;
}

void AppendQuad(Mesh& mesh, const Rect& box, const Rect& uv) {
  ImageShape shape;
  shape.spriteUv = uv;
  EmitPatch(mesh, shape, {box, Rect(0, 0, 1, 1)});
}

}  // namespace eng
