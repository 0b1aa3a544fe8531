#pragma once
// Placement of a UI element in its parent: a 2D affine map (rotation about z, scale, translation)
// plus a depth offset and scale for z, which never mixes with x and y on a screen-space canvas.
#include <cmath>

#include "engine/kernel/Rect.h"
#include "engine/kernel/Vector.h"

namespace eng {

struct Affine2D {
  // x' = a x + c y + tx, y' = b x + d y + ty, z' = sz z + tz
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;
  float sz = 1, tz = 0;

  static Affine2D Translation(Vector3 t) { return {1, 0, 0, 1, t.x, t.y, 1, t.z}; }
  // Scale, then rotate by degrees counter-clockwise about z, then move.
  static Affine2D TRS(Vector3 translation, float eulerZ, Vector3 scale);

  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The map that applies o first, then this.
  Affine2D operator*(const Affine2D& o) const;
  float determinant() const { return a * d - b * c; }
  // The identity for a map that collapses the plane (a zero scale), which has no inverse.
  Affine2D Inverse() const;

  Vector3 translation() const { return {tx, ty, tz}; }
  float eulerZ() const;
  Vector3 scale() const;
  // The smallest axis-aligned rect around the mapped rect.
  Rect Bounds(const Rect& local) const;
};

}  // namespace eng
