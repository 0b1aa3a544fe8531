#pragma once
// Pictures drawn from SVG sources with librsvg onto cairo surfaces, and their PNG files. Shipped
// files are read back through the engine's own decoder, as the game reads them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace quor::atlas {

// Cairo's ARGB32: premultiplied, one native-endian 32-bit word a pixel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
  bool empty() const { return pixels.empty(); }
};

// Draws the SVG file scaled into the box at (x, y) of width x height pixels of the picture,
// styled by the extra style sheet css ("" for none). False, with the reason in error.
bool DrawSvg(const std::filesystem::path& source, const std::string& css, Picture& into, int x, int y,
             int width, int height, std::string& error);

// Written to a temporary file and renamed into place. False, with the reason in error.
bool WritePng(const Picture& picture, const std::filesystem::path& file, std::string& error);
// The largest difference of one premultiplied channel between a picture and a texture read back
// by the engine's PNG decoder; -1 when the sizes differ.
int LargestDifference(const Picture& picture, const eng::Texture& texture);

}  // namespace quor::atlas
