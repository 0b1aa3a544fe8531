#include "tools/atlas/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace quor::atlas {
namespace {

constexpr int kMinAtlasSide = 64;
// Heights grow in steps rather than powers of two: the renderers take any size, and a half-empty
// 2048-high picture would double the memory of a 1100-high one.
constexpr int kHeightStep = 64;

int RoundUp(int n, int step) {
  return (n + step - 1) / step * step;
}

// Shelves of the tallest first, left to right; nothing when a rectangle is wider than the picture.
std::optional<Packing> PackInWidth(const std::vector<PackSize>& sizes, const std::vector<size_t>& order,
                                   int width) {
  Packing packing;
  packing.width = width;
  packing.places.resize(sizes.size());
  int x = kPadding;
  int shelfTop = kPadding;
  int shelfHeight = 0;
  for (size_t i : order) {
    const int w = sizes[i].width + kPadding;
    const int h = sizes[i].height + kPadding;
    if (w + kPadding > width) return std::nullopt;
    if (x + w > width) {
      shelfTop += shelfHeight;
      x = kPadding;
      shelfHeight = 0;
    }
    packing.places[i] = {x, shelfTop};
    x += w;
    shelfHeight = std::max(shelfHeight, h);
  }
  packing.height = RoundUp(std::max(kMinAtlasSide, shelfTop + shelfHeight), kHeightStep);
  if (packing.height > kMaxAtlasSide) return std::nullopt;
  return packing;
}

}  // namespace

std::optional<Packing> Pack(const std::vector<PackSize>& sizes) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Tallest first, then widest, then as given: the same list always packs the same way.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
    return sizes[a].width > sizes[b].width;
  });
  std::optional<Packing> best;
  for (int width = kMinAtlasSide; width <= kMaxAtlasSide; width *= 2) {
    std::optional<Packing> packing = PackInWidth(sizes, order, width);
    if (!packing) continue;
    const auto area = [](const Packing& p) { return static_cast<long>(p.width) * p.height; };
    const auto side = [](const Packing& p) { return std::max(p.width, p.height); };
    if (!best || area(*packing) < area(*best) || (area(*packing) == area(*best) && side(*packing) < side(*best)))
      best = std::move(packing);
  }
  return best;
}

}  // namespace quor::atlas
