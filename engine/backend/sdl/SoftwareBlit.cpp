#include "engine/backend/sdl/SoftwareBlit.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Each channel times its modulation over 255, cut down, as the renderer rounds it.
struct Modulation {
  explicit Modulation(const ArgbCopy& copy) {
    const uint32_t m[4] = {copy.b, copy.g, copy.r, copy.a};  // from the lowest byte up
    for (uint32_t c = 0; c < 4; ++c)
      for (uint32_t v = 0; v <= kFull; ++v) table[c][v] = static_cast<uint8_t>(v * m[c] / kFull);
  }
  uint8_t table[4][kFull + 1];
};

// x / 255 for 0 <= x <= 255 * 255, exactly.
constexpr uint32_t Over255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One row of texels as they land: modulated and, to blend, times their own alpha (the renderer
// premultiplies only below full alpha, where it makes no difference).
void Modulate(const uint32_t* texels, int count, const Modulation& m, bool blend, uint32_t* out) {
  for (int i = 0; i < count; ++i) {
    const uint32_t s = texels[i];
    const uint32_t sa = m.table[3][s >> 24];
    uint32_t sr = m.table[2][(s >> 16) & kFull];
    uint32_t sg = m.table[1][(s >> 8) & kFull];
    uint32_t sb = m.table[0][s & kFull];
    if (blend) {
      sr = Over255(sr * sa);
      sg = Over255(sg * sa);
      sb = Over255(sb * sa);
    }
    out[i] = sa << 24 | sr << 16 | sg << 8 | sb;
  }
}

// Each pixel becomes its texel plus what shows through: every channel c = t + (255 - t.alpha) * c / 255.
void BlendRow(const uint32_t* landed, const int* columns, uint32_t* out, int count) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  const __m128i full = _mm_set1_epi16(static_cast<short>(kFull));
  // x / 255 for 0 <= x <= 255 * 255, exactly: (x + 1 + (x >> 8)) >> 8.
  const auto over255 = [one](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  const auto under = [&](__m128i t, __m128i d) {  // four channels of two pixels, 16 bits each
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_add_epi16(t, over255(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), d)));
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i t = _mm_set_epi32(static_cast<int>(landed[columns[i + 3]]), static_cast<int>(landed[columns[i + 2]]),
                                    static_cast<int>(landed[columns[i + 1]]), static_cast<int>(landed[columns[i]]));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(t, zero)) == 0xffff) continue;  // clear: nothing changes
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i low = under(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = under(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) {
    const uint32_t t = landed[columns[i]];
    if (t == 0) continue;
    const uint32_t keep = kFull - (t >> 24);
    uint32_t r = 0;
    for (int shift = 0; shift < 32; shift += 8)
      r |= (((t >> shift) & kFull) + keep * ((out[i] >> shift) & kFull) / kFull) << shift;
    out[i] = r;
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
  // Without modulation the renderer blends unscaled copies by other rounding, and copies them
  // fast when they do not blend.
  if (!modulated && !scaled) return false;
  const PixelRect bounds{0, 0, target.width, target.height};
  const PixelRect area = Intersect(Intersect(dst, copy.clip), bounds);
  // A copy past the target's edge is stretched whole into a temporary picture first, then
  // copied unscaled (clipped exactly); blended without modulation, that second copy rounds otherwise.
  const bool crossesEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > target.width || dst.y + dst.h > target.height;
  if (scaled && crossesEdge && !modulated && copy.blend) return false;
  // Inside the target, the renderer cuts a scaled copy at the clip by fractions of texels.
  if (scaled && !crossesEdge && (area.w != dst.w || area.h != dst.h)) return false;
  if (area.w == 0 || area.h == 0) return true;

  thread_local std::vector<int> columns;
  thread_local std::vector<int> rows;
  Steps(src.w, dst.w, columns);
  Steps(src.h, dst.h, rows);
  // A texel lands as it is when it is neither modulated nor blended over the texel's alpha.
  const bool asItIs = !modulated && !copy.blend;
  const std::optional<Modulation> modulation = asItIs ? std::nullopt : std::optional<Modulation>(copy);
  thread_local std::vector<uint32_t> landedRowTexels;
  landedRowTexels.resize(static_cast<size_t>(src.w));
  const int* first = columns.data() + (area.x - dst.x);
  int landedRow = -1;
  const uint32_t* landed = nullptr;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const int row = src.y + rows[static_cast<size_t>(y - dst.y)];
    if (row != landedRow) {  // rows of a copy scaled up repeat their texels
      const uint32_t* texels = texture.pixels + static_cast<std::ptrdiff_t>(row) * texture.pitch + src.x;
      if (asItIs) {
        landed = texels;
      } else {
        Modulate(texels, src.w, *modulation, copy.blend, landedRowTexels.data());
        landed = landedRowTexels.data();
      }
      landedRow = row;
    }
    uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + area.x;
    if (copy.blend) {
      BlendRow(landed, first, out, area.w);
    } else {
      for (int i = 0; i < area.w; ++i) out[i] = landed[first[i]];
    }
  }
  return true;
}

}  // namespace eng
