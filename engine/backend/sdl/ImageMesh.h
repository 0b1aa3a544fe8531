#pragma once
// The triangles of an image in its box: whole, nine-sliced, tiled or filled in part, with texture
// coordinates. Positions are the element's local units and texture coordinates fractions of the
// texture, both with y up. Geometry only, so that it is tested without a renderer.
#include <vector>

#include "engine/kernel/Rect.h"
#include "engine/kernel/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace eng {

struct MeshVertex {
  Vector2 position;
  Vector2 uv;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // three per triangle
  // Every four vertices are an axis-aligned quad (bottom-left, bottom-right, top-right, top-left)
  // whose texture coordinates follow its box: a renderer may copy rectangles instead.
  bool quads = true;

  bool empty() const { return indices.empty(); }
  // Area covered in local units (tests and culling).
  float Area() const;
};

// Everything the geometry depends on.
struct ImageShape {
  Rect rect;                  // the box, local units
  Rect spriteUv{0, 0, 1, 1};  // the sprite's part of its texture
  Vector2 spriteSize;         // pixels; zero without a sprite
  SpriteBorder border;        // pixels
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Material tiling of the sprite's coordinates: s' = s * uvScale + uvOffset, repeating outside 0..1.
  Vector2 uvScale{1, 1};
  Vector2 uvOffset;
};

// The shape of an image drawn in that box.
ImageShape ShapeOf(const Image& image, const Rect& rect);

Mesh BuildImageMesh(const ImageShape& shape);

// One quad over the box showing that part of the texture (fractions, y up).
void AppendQuad(Mesh& mesh, const Rect& box, const Rect& uv);

}  // namespace eng
