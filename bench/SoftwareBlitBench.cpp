// One copy of the run screen's costly kinds at 540 x 960, drawn by the software renderer and by
// our own copy (DrawArgbCopy, the same pixels): a faint lane stripe scaled up, a glow reaching past
// the screen's edges, a tinted background stretched over the screen. Argument: the kind.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SoftwareBlit.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Kind {
  const char* name;
  int texW, texH;
  eng::PixelRect dst;
  SDL_Color mod;
  bool blend;
};
// The benchmark argument indexes this table, so both DenseRange(0, 2) calls, whose ends are
// inclusive, have to grow with it.
constexpr Kind kKinds[] = {
    {"lane stripe", 64, 256, {405, 0, 135, 960}, {255, 255, 255, 20}, true},
    {"glow past the edges", 64, 64, {-80, 610, 700, 700}, {255, 255, 255, 48}, true},
    {"tinted background", 270, 960, {0, 0, kWidth, kHeight}, {27, 31, 74, 255}, false},
};

// A soft round spot: clear at the corners, opaque in the middle.
std::vector<uint32_t> Spot(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres map into -1 to 1 on each axis, so the spot fits any size as an ellipse: for
      // w = 64, x = 0 gives -0.984.
      const double dx = (x + 0.5) / w * 2 - 1;
      const double dy = (y + 0.5) / h * 2 - 1;
      const double d = dx * dx + dy * dy;
      // Alpha falls with the squared distance: at 64 x 64 the first pixel has d = 1.94 and gets 0,
      // while x = y = 32 has d = 0.0005 and gets 254. Without the d >= 1 case the corners would
      // convert a negative double to unsigned, which is undefined.
      const auto a = static_cast<uint32_t>(d >= 1 ? 0 : 255 * (1 - d));
      px[static_cast<size_t>(y * w + x)] = a << 24 | 0xd0e0ffu;
    }
  return px;
}

void BM_RendererCopy(benchmark::State& state) {
  const Kind& k = kKinds[state.range(0)];
  state.SetLabel(k.name);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, k.texW, k.texH);
  const std::vector<uint32_t> texels = Spot(k.texW, k.texH);
  SDL_UpdateTexture(texture, nullptr, texels.data(), k.texW * 4);
  SDL_SetTextureBlendMode(texture, k.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, k.mod.r, k.mod.g, k.mod.b);
  SDL_SetTextureAlphaMod(texture, k.mod.a);
  const SDL_Rect dst{k.dst.x, k.dst.y, k.dst.w, k.dst.h};
  for (auto _ : state) {
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    // SDL may queue a copy and draw it later; the flush keeps the drawing inside the timed
    // iteration.
    SDL_RenderFlush(renderer);
    benchmark::DoNotOptimize(surface->pixels);
  }
  // The texture belongs to the renderer, which draws into the surface, so they go in this order.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RendererCopy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_OwnCopy(benchmark::State& state) {
  const Kind& k = kKinds[state.range(0)];
  state.SetLabel(k.name);
  std::vector<uint32_t> picture(static_cast<size_t>(kWidth * kHeight), 0xff203040u);
  std::vector<uint32_t> texels = Spot(k.texW, k.texH);
  const eng::ArgbView from{texels.data(), k.texW, k.texH, k.texW};
  const eng::ArgbView into{picture.data(), kWidth, kHeight, kWidth};
  // The clip trims dst to the picture: the glow spans x -80 to 620 and y 610 to 1310, which leaves
  // 540 x 350 of its 700 x 700 pixels.
  const eng::ArgbCopy copy{.src = {0, 0, k.texW, k.texH},
                           .dst = k.dst,
                           .clip = {0, 0, kWidth, kHeight},
                           .r = k.mod.r,
                           .g = k.mod.g,
                           .b = k.mod.b,
                           .a = k.mod.a,
                           .blend = k.blend};
  for (auto _ : state) {
    // A refused copy ends the run as an error, so it can't pass for a very fast one.
    if (!eng::DrawArgbCopy(from, into, copy)) return state.SkipWithError("left to the renderer");
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_OwnCopy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
