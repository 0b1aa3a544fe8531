#include "engine/backend/sdl/ImageMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng::test {
namespace {

ImageShape Shape(ImageType type, Rect rect = Rect(0, 0, 100, 50)) {
  ImageShape s;
  s.rect = rect;
  s.type = type;
  s.spriteSize = {20, 10};
  return s;
}

Rect Bounds(const Mesh& mesh) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const MeshVertex& v : mesh.vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectRectNear(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.width, b.width, 1e-3);
  EXPECT_NEAR(a.height, b.height, 1e-3);
}

// The texture coordinate where the mesh has a vertex at that position.
std::optional<Vector2> UvAt(const Mesh& mesh, Vector2 p) {
  for (const MeshVertex& v : mesh.vertices)
    if (std::fabs(v.position.x - p.x) < 1e-3f && std::fabs(v.position.y - p.y) < 1e-3f) return v.uv;
  return std::nullopt;
}

TEST(ImageMeshTest, FillsCoverTheirShareOfTheBox) {
  struct Case {
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    float share;
  };
  // Radial fills sweep an angle, not an area: these amounts end on a corner or an edge's middle,
  // where the two agree, except the last (22.5 degrees from a corner cover tan(22.5) / 2).
  const Case cases[] = {
      {FillMethod::Horizontal, 0.3f, 0, true, 0.3f},      {FillMethod::Horizontal, 0.3f, 1, true, 0.3f},
      {FillMethod::Vertical, 0.8f, 1, true, 0.8f},        {FillMethod::Radial90, 0.5f, 2, false, 0.5f},
      {FillMethod::Radial180, 0.5f, 1, true, 0.5f},       {FillMethod::Radial360, 0.125f, 0, true, 0.125f},
      {FillMethod::Radial360, 0.75f, 3, false, 0.75f},    {FillMethod::Radial360, 1, 2, true, 1},
      {FillMethod::Radial90, 0.25f, 1, true, 0.2071068f},
  };
  for (const Case& c : cases) {
    ImageShape s = Shape(ImageType::Filled, Rect(0, 0, 80, 80));
    s.fillMethod = c.method;
    s.fillAmount = c.amount;
    s.fillOrigin = c.origin;
    s.fillClockwise = c.clockwise;
    EXPECT_NEAR(BuildImageMesh(s).Area(), 6400 * c.share, 1) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST(ImageMeshTest, FillsStartAtTheirOrigin) {
  ImageShape s = Shape(ImageType::Filled, Rect(0, 0, 100, 100));
  s.fillMethod = FillMethod::Horizontal;
  s.fillAmount = 0.25f;
  s.fillOrigin = 1;  // from the right
  ExpectRectNear(Bounds(BuildImageMesh(s)), Rect(75, 0, 25, 100));

  // Radial 360 from the top, clockwise, a quarter: the top-right quadrant of the box.
  s.fillMethod = FillMethod::Radial360;
  s.fillOrigin = 2;
  s.fillClockwise = true;
  ExpectRectNear(Bounds(BuildImageMesh(s)), Rect(50, 50, 50, 50));
  s.fillClockwise = false;
  ExpectRectNear(Bounds(BuildImageMesh(s)), Rect(0, 50, 50, 50));

  // Radial 90 from the bottom-left, clockwise: starts at the left edge, sweeping from the top.
  s.fillMethod = FillMethod::Radial90;
  s.fillOrigin = 0;
  s.fillClockwise = true;
  s.fillAmount = 0.5f;
  const Mesh m = BuildImageMesh(s);
  EXPECT_TRUE(UvAt(m, {0, 100})) << "the top-left corner is inside";
  EXPECT_FALSE(UvAt(m, {100, 0})) << "the bottom-right corner is not";

  s.fillAmount = 0;
  EXPECT_TRUE(BuildImageMesh(s).empty());
}

TEST(ImageMeshTest, SlicedKeepsBordersInUnitsAndShrinksThemInSmallBoxes) {
  ImageShape s = Shape(ImageType::Sliced, Rect(0, 0, 100, 50));
  s.border = {4, 2, 6, 3};
  s.spriteSize = {20, 10};
  const Mesh m = BuildImageMesh(s);
  EXPECT_EQ(m.indices.size(), 9u * 6);
  EXPECT_NEAR(m.Area(), 5000, 1e-2);
  // The inner corners sit a border away from the edges, showing the sprite's inner corners.
  ASSERT_TRUE(UvAt(m, {4, 2}));
  EXPECT_NEAR(UvAt(m, {4, 2})->x, 4.0f / 20, 1e-5);
  EXPECT_NEAR(UvAt(m, {4, 2})->y, 2.0f / 10, 1e-5);
  ASSERT_TRUE(UvAt(m, {94, 47}));
  EXPECT_NEAR(UvAt(m, {94, 47})->x, 14.0f / 20, 1e-5);

  // Narrower than both borders: they share the width in their proportion.
  s.rect = Rect(0, 0, 5, 50);
  EXPECT_TRUE(UvAt(BuildImageMesh(s), {2, 2}));

  // No border: a plain stretch of one quad.
  s.border = {};
  EXPECT_EQ(BuildImageMesh(s).indices.size(), 6u);
}

TEST(ImageMeshTest, TiledRepeatsTheSpriteFromTheBottomLeft) {
  ImageShape s = Shape(ImageType::Tiled, Rect(0, 0, 50, 25));
  s.spriteSize = {20, 10};
  s.spriteUv = Rect(0.5f, 0, 0.25f, 0.5f);  // the sprite's part of an atlas
  const Mesh m = BuildImageMesh(s);
  // 2.5 x 2.5 repeats: 3 x 3 pieces.
  EXPECT_EQ(m.indices.size(), 9u * 6);
  EXPECT_NEAR(m.Area(), 1250, 1e-2);
  // The last half column shows the left half of the sprite, inside its atlas rect.
  ASSERT_TRUE(UvAt(m, {50, 0}));
  EXPECT_NEAR(UvAt(m, {50, 0})->x, 0.5f + 0.125f, 1e-5);
  for (const MeshVertex& v : m.vertices) {
    EXPECT_GE(v.uv.x, 0.5f - 1e-5f);
    EXPECT_LE(v.uv.x, 0.75f + 1e-5f);
  }
}

TEST(ImageMeshTest, MaterialTilingShowsItsPartOfTheTexture) {
  ImageShape s = Shape(ImageType::Simple, Rect(0, 0, 100, 100));
  s.uvScale = {0.5f, 1};
  s.uvOffset = {0.25f, 0};
  Mesh m = BuildImageMesh(s);
  ASSERT_EQ(m.indices.size(), 6u);
  EXPECT_NEAR(UvAt(m, {0, 0})->x, 0.25f, 1e-5);
  EXPECT_NEAR(UvAt(m, {100, 100})->x, 0.75f, 1e-5);

  // Beyond one repeat the texture wraps: the box is cut where the repeats meet.
  s.uvScale = {2, 1};
  s.uvOffset = {0.5f, 0};
  m = BuildImageMesh(s);
  EXPECT_EQ(m.indices.size(), 3u * 6);
  EXPECT_NEAR(m.Area(), 10000, 1e-2);
  EXPECT_TRUE(UvAt(m, {25, 0}));
}

TEST(ImageMeshTest, PreserveAspectFitsTheSpriteAroundThePivot) {
  ImageShape s = Shape(ImageType::Simple, Rect(-50, -50, 100, 100));  // pivot in the middle
  s.spriteSize = {40, 20};
  s.preserveAspect = true;
  ExpectRectNear(Bounds(BuildImageMesh(s)), Rect(-50, -25, 100, 50));
  s.rect = Rect(0, 0, 100, 100);  // pivot at the bottom-left
  ExpectRectNear(Bounds(BuildImageMesh(s)), Rect(0, 0, 100, 50));
}

TEST(ImageMeshTest, EmptyBoxHasNoTriangles) {
  EXPECT_TRUE(BuildImageMesh(Shape(ImageType::Simple, Rect(0, 0, 0, 10))).empty());
}

}  // namespace
}  // namespace eng::test
