#pragma once
// Places rectangles on shelves in the smallest picture that holds them all: a power-of-two width,
// a height in steps of 64.
#include <optional>
#include <vector>

namespace quor::atlas {

// Atlases stay within what every texture unit of the target phones takes.
constexpr int kMaxAtlasSide = 2048;
// Clear pixels around every sprite, so a filtered edge never samples its neighbour.
constexpr int kPadding = 2;

struct PackSize {
  int width = 0;
  int height = 0;
};

struct Placement {
  int x = 0;  // from the left
  int y = 0;  // from the top, as the picture is drawn
};

struct Packing {
  int width = 0;
  int height = 0;
  std::vector<Placement> places;  // one per size, in the order given
};

// Nothing when the rectangles cannot fit into kMaxAtlasSide x kMaxAtlasSide.
std::optional<Packing> Pack(const std::vector<PackSize>& sizes);

}  // namespace quor::atlas
