#pragma once
// Our own copy of a texture rectangle into a 32-bit ARGB picture, colour- and alpha-modulated and
// blended, for the copies the software renderer makes slowly (scaled, modulated: its generic
// per-pixel path, and a temporary picture for each copy that crosses the target's edge). It
// draws exactly the pixels the software renderer draws for the same copy: the same nearest texel
// and the same integer arithmetic. Cases that renderer draws another way are left to it.
#include <cstdint>

namespace eng {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// 32-bit pixels, alpha in the top byte, then red, green, blue; rows from the top.
struct ArgbView {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next
};

struct ArgbCopy {
  PixelRect src;   // texels, inside the texture
  PixelRect dst;   // pixels of the target; may reach past its edges
  PixelRect clip;  // pixels that may change, inside the target
  uint8_t r = 255, g = 255, b = 255, a = 255;  // modulation
  bool blend = false;  // over what is there by the texel's alpha, else replacing it
};

// Draws the copy and answers true, or answers false, drawing nothing, for a copy it leaves to the
// renderer: unscaled ones without modulation (fast there), blended scaled ones without modulation
// that reach past the target's edge, and scaled ones that the clip cuts inside the target (the
// renderer rounds those another way).
bool DrawArgbCopy(const ArgbView& texture, const ArgbView& target, const ArgbCopy& copy);

}  // namespace eng
