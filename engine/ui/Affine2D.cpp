/*
 * Builds, combines and takes apart placements. TRS and the product write the coefficients, Inverse
 * undoes them, and eulerZ and scale read them back, so they must all agree that (a, b) is the
 * image of the x axis and (c, d) that of the y axis.
 */
#include "engine/ui/Affine2D.h"

#include <algorithm>
#include <numbers>

namespace eng {
namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

Affine2D Affine2D::TRS(Vector3 translation, float eulerZ, Vector3 scale) {
  // Most boxes are not turned; skipping the trigonometry matters on screens of thousands.
  if (eulerZ == 0) return {scale.x, 0, 0, scale.y, translation.x, translation.y, scale.z, translation.z};
  const float r = eulerZ / kDegrees;
  const float cs = std::cos(r);
  const float sn = std::sin(r);
  return {cs * scale.x,  sn * scale.x,  -sn * scale.y, cs * scale.y,
          translation.x, translation.y, scale.z,       translation.z};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, sz * o.sz,         sz * o.tz + tz};
}

Affine2D Affine2D::Inverse() const {
  const float det = determinant();
  // A zero depth scale also counts as having no inverse, because z is divided by sz below.
  if (det == 0 || sz == 0) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), 1 / sz, -tz / sz};
}

float Affine2D::eulerZ() const {
  const float degrees = std::atan2(b, a) * kDegrees;
  // atan2 answers -180 to 180 degrees; -90 becomes 270.
  return degrees < 0 ? degrees + 360 : degrees;
}

Vector3 Affine2D::scale() const {
  const float sx = std::hypot(a, b);
  // sx is never negative, so a mirror shows up in sy: an unturned scale of (-2, 3) reads back as
  // (2, -3) with eulerZ 180.
  const float sy = sx == 0 ? std::hypot(c, d) : determinant() / sx;
  return {sx, sy, sz};
}

Rect Affine2D::Bounds(const Rect& local) const {
  // Once turned, any corner can be the extreme one, so all four are mapped.
  const Vector2 p[4] = {
      Apply(Vector2(local.xMin(), local.yMin())), Apply(Vector2(local.xMin(), local.yMax())),
      Apply(Vector2(local.xMax(), local.yMax())), Apply(Vector2(local.xMax(), local.yMin()))};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
