// Our own copy against the software renderer's: the same copy, from the same texture onto the
// same picture, must leave every pixel the same (or be left to the renderer).
#include "engine/backend/sdl/SoftwareBlit.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// The four sizes differ, so a width taken for a height, or the texture's for the target's, would
// show in the pixels. Stretching 13 texels over 30 pixels has no whole ratio, which puts the
// rounding to the test.
constexpr int kTargetW = 41;
constexpr int kTargetH = 29;
constexpr int kTexW = 13;
constexpr int kTexH = 11;

// Texels and pixels of every kind: clear, opaque, see-through, channel extremes.
std::vector<uint32_t> Pattern(int w, int h, uint32_t seed) {
  std::vector<uint32_t> px(static_cast<size_t>(w * h));
  uint32_t state = seed;
  for (uint32_t& p : px) {
    // Unsigned arithmetic wraps, so a seed gives the same pixels on every run and a failure can be
    // repeated.
    state = state * 1664525u + 1013904223u;
    p = state;
    // Bits 8 and 9 choose the kind, as the lowest bits of such a generator repeat after a few
    // steps. Two of the four outcomes keep the alpha they were given.
    switch ((state >> 8) % 4) {
      case 0: p &= 0x00ffffffu; break;  // clear
      case 1: p |= 0xff000000u; break;  // opaque
      default: break;
    }
  }
  return px;
}

// One copy to try and what should come of it. Without a clip, the renderer gets no clip rectangle
// and our copy gets the whole target.
struct Case {
  std::string name;
  PixelRect src;
  PixelRect dst;
  std::optional<PixelRect> clip;
  SDL_Color mod;
  bool blend;
  bool drawnByUs;       // else left to the renderer
  bool changes = true;  // the renderer's copy changes some pixel
};

// GoogleTest finds this by its argument's namespace and prints the name in failures instead of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SoftwareBlitTest : public ::testing::TestWithParam<Case> {};

// The picture after the renderer's own copy.
std::vector<uint32_t> RendererCopy(const std::vector<uint32_t>& texels, const std::vector<uint32_t>& start,
                                   const Case& c) {
  std::vector<uint32_t> picture = start;
  // The surface uses the vector's own memory, so the renderer draws straight into picture. The
  // vector must not be resized while the surface lives. SDL counts the pitch in bytes: 41 * 4 =
  // 164.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kTargetW, kTargetH, 32, kTargetW * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTexW, kTexH);
  SDL_UpdateTexture(texture, nullptr, texels.data(), kTexW * 4);
  SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
  SDL_SetTextureAlphaMod(texture, c.mod.a);
  if (c.clip) {
    const SDL_Rect clip{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
    SDL_RenderSetClipRect(renderer, &clip);
  }
  const SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
  const SDL_Rect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  SDL_RenderCopy(renderer, texture, &src, &dst);
  // The renderer may only have queued the copy; flushing carries it out, so that the pixels are in
  // picture before it is returned.
  SDL_RenderFlush(renderer);
  // Destroying a renderer frees its textures too, so the texture has to go first. Freeing the
  // surface leaves the pixels alone, since they belong to the vector.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return picture;
}

TEST_P(SoftwareBlitTest, DrawsTheRenderersPixelsOrLeavesTheCopyToIt) {
  const Case& c = GetParam();
  std::vector<uint32_t> texels = Pattern(kTexW, kTexH, 7);
  // Both copies start from this one picture: a blended pixel depends on what lies under it, so
  // different backgrounds could not be compared.
  const std::vector<uint32_t> start = Pattern(kTargetW, kTargetH, 11);
  const std::vector<uint32_t> expected = RendererCopy(texels, start, c);

  std::vector<uint32_t> ours = start;
  const ArgbCopy copy{.src = c.src,
                      .dst = c.dst,
                      .clip = c.clip.value_or(PixelRect{0, 0, kTargetW, kTargetH}),
                      .r = c.mod.r,
                      .g = c.mod.g,
                      .b = c.mod.b,
                      .a = c.mod.a,
                      .blend = c.blend};
  const bool drawn = DrawArgbCopy({texels.data(), kTexW, kTexH, kTexW}, {ours.data(), kTargetW, kTargetH, kTargetW}, copy);
  // Checked before the pixels, so a copy that moves from one side to the other fails here, even if
  // its pixels would match.
  ASSERT_EQ(drawn, c.drawnByUs);
  if (!drawn) {
    EXPECT_EQ(ours, start) << "a copy left to the renderer must not touch the picture";
    return;
  }
  // Guards against an empty proof: if the renderer drew nothing, a copy of ours that also did
  // nothing would match it.
  EXPECT_EQ(expected != start, c.changes) << "the case does not show what it is meant to";
  int differing = 0;
  for (int y = 0; y < kTargetH; ++y)
    for (int x = 0; x < kTargetW; ++x) {
      const size_t i = static_cast<size_t>(y * kTargetW + x);
      // Exact equality, with no tolerance: one step of rounding in one channel counts as a
      // difference.
      if (ours[i] == expected[i]) continue;
      // Only the first five differing pixels are printed, while the count goes on for the check at
      // the end.
      if (++differing <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": ours " << std::hex << ours[i] << ", renderer's "
                      << expected[i];
    }
  EXPECT_EQ(differing, 0);
}

// Modulation multiplies the texel by value / 255: white changes nothing, an alpha of 51 leaves a
// fifth, and an alpha of 255 with a colour tints without fading.
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kFaint{255, 255, 255, 20};
constexpr SDL_Color kTint{255, 216, 74, 51};
constexpr SDL_Color kSolidTint{27, 31, 74, 255};
constexpr PixelRect kWhole{0, 0, kTexW, kTexH};

// The columns follow the fields of Case, with {} for no clip. A last false marks a copy that must
// change nothing, such as one at (50, 40), beyond the 41 x 29 target. The names become test names,
// so they must be unique and hold no spaces or punctuation. Whether we draw a copy depends on
// scaling, blending, modulation and clip together, so a changed rule in DrawArgbCopy may flip the
// drawnByUs of several rows.
INSTANTIATE_TEST_SUITE_P(
    Copies, SoftwareBlitTest,
    ::testing::Values(
        Case{"ScaledUpFaint", kWhole, {3, 2, 30, 25}, {}, kFaint, true, true},
        Case{"ScaledDownTinted", kWhole, {5, 4, 7, 5}, {}, kTint, true, true},
        Case{"StretchedOneWay", {2, 1, 4, 9}, {10, 0, 17, 29}, {}, kTint, true, true},
        Case{"PartOfTheTextureUnscaled", {3, 2, 8, 7}, {1, 1, 8, 7}, {}, kTint, true, true},
        Case{"UnscaledColourOnlyUnblended", kWhole, {20, 10, kTexW, kTexH}, {}, kSolidTint, false, true},
        Case{"ScaledColourOnlyUnblended", {0, 0, 6, kTexH}, {0, 0, kTargetW, kTargetH}, {}, kSolidTint, false, true},
        Case{"ScaledAlphaOnlyUnblended", kWhole, {4, 4, 20, 20}, {}, {255, 255, 255, 100}, false, true},
        Case{"FullAlphaColourBlended", kWhole, {2, 3, 26, 22}, {}, {200, 100, 50, 255}, true, true},
        Case{"ClearMakesNoChange", kWhole, {2, 3, 26, 22}, {}, {255, 255, 255, 0}, true, true, false},
        Case{"ScaledBlendWithoutModulation", kWhole, {2, 3, 26, 22}, {}, kWhite, true, true},
        Case{"PastTheLeftAndTopEdges", kWhole, {-9, -7, 30, 25}, {}, kFaint, true, true},
        Case{"PastTheRightAndBottomEdges", kWhole, {25, 15, 30, 25}, {}, kTint, true, true},
        Case{"PastEveryEdge", {1, 1, 6, 6}, {-20, -20, 80, 70}, {}, kTint, true, true},
        Case{"UnscaledPastTheEdges", kWhole, {-4, 22, kTexW, kTexH}, {}, kTint, true, true},
        Case{"ClipAroundTheCopy", kWhole, {3, 2, 30, 25}, PixelRect{1, 1, 39, 27}, kFaint, true, true},
        Case{"ClipCuttingAnUnscaledCopy", kWhole, {3, 2, kTexW, kTexH}, PixelRect{6, 5, 5, 4}, kTint, true, true},
        Case{"ClipCuttingACopyPastTheEdge", kWhole, {-9, -7, 30, 25}, PixelRect{2, 3, 10, 8}, kTint, true, true},
        Case{"OutsideTheTarget", kWhole, {50, 40, 20, 20}, {}, kTint, true, true, false},
        // Left to the renderer: it rounds these another way.
        Case{"ClipCuttingAScaledCopyInside", kWhole, {3, 2, 30, 25}, PixelRect{6, 5, 10, 9}, kTint, true, false},
        Case{"UnscaledBlendWithoutModulation", kWhole, {3, 2, kTexW, kTexH}, {}, kWhite, true, false},
        Case{"ScaledPastTheEdgeWithoutModulation", kWhole, {-5, 2, 30, 25}, {}, kWhite, true, false},
        Case{"PlainCopyScaledUp", kWhole, {3, 2, 30, 25}, {}, kWhite, false, true},
        Case{"PlainCopyScaledDownPastTheEdge", kWhole, {-2, 25, 9, 7}, {}, kWhite, false, true},
        Case{"PlainScaledCopyCutByTheClip", kWhole, {3, 2, 30, 25}, PixelRect{6, 5, 10, 9}, kWhite, false, false},
        Case{"PlainCopy", kWhole, {3, 2, kTexW, kTexH}, {}, kWhite, false, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace eng::test
