#pragma once
// Channel-wise colour arithmetic for gradients and particle tints.
#include "engine/kernel/Color.h"

namespace eng {

// t is not clamped: callers pass fractions they have already bounded.
constexpr Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A tint applied to a colour, as a particle's colour over lifetime is applied to its start colour.
constexpr Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace eng
