#include "engine/backend/sdl/SoftwareBlit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {
namespace {

constexpr uint32_t kFull = 255;
constexpr int kFixedShift = 16;  // the renderer steps through texels in 16.16 fixed point

// Texel offsets along one axis of a scaled copy: the nearest texel to each pixel's centre, as
// the renderer counts them (half a step in, then whole steps).
void Steps(int from, int to, std::vector<int>& out) {
  out.resize(static_cast<size_t>(to));
  const uint32_t step = (static_cast<uint32_t>(from) << kFixedShift) / static_cast<uint32_t>(to);
  uint32_t pos = step / 2;
  for (int i = 0; i < to; ++i, pos += step) out[static_cast<size_t>(i)] = static_cast<int>(pos >> kFixedShift);
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// One row: each pixel from its texel, modulated, then blended or stored; the renderer's own
// rounding (every product over 255, cut down).
template <bool kBlend>
void Row(const uint32_t* texels, const int* columns, uint32_t* out, int count, uint32_t mr, uint32_t mg,
         uint32_t mb, uint32_t ma) {
  for (int i = 0; i < count; ++i) {
    const uint32_t s = texels[columns[i]];
    uint32_t sa = (s >> 24) * ma / kFull;
    if (kBlend && sa == 0) continue;  // adds nothing: every channel stays as it is
    uint32_t sr = ((s >> 16) & kFull) * mr / kFull;
    uint32_t sg = ((s >> 8) & kFull) * mg / kFull;
    uint32_t sb = (s & kFull) * mb / kFull;
    if (kBlend) {
      const uint32_t d = out[i];
      if (sa < kFull) {
        sr = sr * sa / kFull;
        sg = sg * sa / kFull;
        sb = sb * sa / kFull;
      }
      const uint32_t keep = kFull - sa;
      sr += keep * ((d >> 16) & kFull) / kFull;
      sg += keep * ((d >> 8) & kFull) / kFull;
      sb += keep * (d & kFull) / kFull;
      sa += keep * (d >> 24) / kFull;
    }
    out[i] = sa << 24 | sr << 16 | sg << 8 | sb;
  }
}

}  // namespace

bool DrawArgbCopy(const ArgbView& texture, const ArgbView& target, const ArgbCopy& copy) {
  const PixelRect& src = copy.src;
  const PixelRect& dst = copy.dst;
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return true;
  if (src.x < 0 || src.y < 0 || src.x + src.w > texture.width || src.y + src.h > texture.height) return false;
  const bool scaled = src.w != dst.w || src.h != dst.h;
  const bool modulated = (copy.r & copy.g & copy.b & copy.a) != kFull;
  // Without modulation the renderer blends unscaled copies by other rounding, and copies that
  // neither blend nor modulate fast already.
  if (!modulated && (!scaled || !copy.blend)) return false;
  const PixelRect bounds{0, 0, target.width, target.height};
  const PixelRect area = Intersect(Intersect(dst, copy.clip), bounds);
  // A copy past the target's edge is stretched whole into a temporary picture first, then
  // copied unscaled (clipped exactly); without modulation that second copy rounds otherwise.
  const bool crossesEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > target.width || dst.y + dst.h > target.height;
  if (scaled && crossesEdge && !modulated) return false;
  // Inside the target, the renderer cuts a scaled copy at the clip by fractions of texels.
  if (scaled && !crossesEdge && (area.w != dst.w || area.h != dst.h)) return false;
  if (area.w == 0 || area.h == 0) return true;

  thread_local std::vector<int> columns;
  thread_local std::vector<int> rows;
  Steps(src.w, dst.w, columns);
  Steps(src.h, dst.h, rows);
  const int skip = area.x - dst.x;
  for (int& c : columns) c += src.x;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint32_t* texels =
        texture.pixels + static_cast<std::ptrdiff_t>(src.y + rows[static_cast<size_t>(y - dst.y)]) * texture.pitch;
    uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + area.x;
    if (copy.blend)
      Row<true>(texels, columns.data() + skip, out, area.w, copy.r, copy.g, copy.b, copy.a);
    else
      Row<false>(texels, columns.data() + skip, out, area.w, copy.r, copy.g, copy.b, copy.a);
  }
  return true;
}

}  // namespace eng
