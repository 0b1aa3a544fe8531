/*
 * Blends colours one channel at a time, with alpha going through the same formula as red, green
 * and blue. Blend sends each channel pair to the formula its mode selects, while BlendNormal mixes
 * by a percentage. Results are not clamped: LinearBurn of 0.2 and 0.3 gives -0.5.
 */
#include "gameplay/ColorBlend.h"

#include <algorithm>
#include <cmath>

namespace ColorBlend {
namespace {
constexpr float kBurnLimit = 0;
constexpr float kDodgeLimit = 1;
}  // namespace

float Normal(float b, float c, float percent) {
  // Capped at 1 only; a negative percent passes through.
  const float p = std::min(percent, 1.0f);
  return c * p + b * (1 - p);
}

float OverlayFormula(float b, float c) { return b <= halfRate ? b * c / halfRate : 1 - (1 - b) * (1 - c) / halfRate; }

float SoftLightFormula(float b, float c) {
  return c <= halfRate ? b * b * (1 - 2 * c) + b * c / halfRate : (1 - c) * b / halfRate + (2 * c - 1) * std::sqrt(b);
}

float HardLightFormula(float b, float c) { return c <= halfRate ? b * c / halfRate : 1 - (1 - b) * (1 - c) / halfRate; }

float VividLightFormula(float b, float c) {
  // The zero test avoids dividing by 2 * c; the next line guards c == 1 likewise.
  if (c <= halfRate) return c == 0 ? kBurnLimit : b - (1 - b) * (1 - 2 * c) / (2 * c);
  return c == 1 ? kDodgeLimit : b + (2 * c - 1) * b / (2 * (1 - c));
}

float Channel(Mode mode, float b, float c) {
  switch (mode) {
    case Mode::Multiply: return b * c;
    case Mode::ColorBurn: return c == 0 ? kBurnLimit : b - (1 - c) * (1 - b) / c;
    case Mode::LinearBurn: return b + c - 1;
    case Mode::Screen: return 1 - (1 - c) * (1 - b);
    // For b 0.2 and c 0.5 this gives 0.2 + 0.1 / 0.5 = 0.4.
    case Mode::ColorDodge: return c == 1 ? kDodgeLimit : b + c * b / (1 - c);
    case Mode::LinearDodge: return b + c;
    case Mode::Overlay: return OverlayFormula(b, c);
    case Mode::SoftLight: return SoftLightFormula(b, c);
    case Mode::HardLight: return HardLightFormula(b, c);
    case Mode::VividLight: return VividLightFormula(b, c);
  }
  // A value outside the enum leaves b unchanged.
  return b;
}

eng::Color Blend(Mode mode, eng::Color b, eng::Color c) {
  return {Channel(mode, b.r, c.r), Channel(mode, b.g, c.g), Channel(mode, b.b, c.b), Channel(mode, b.a, c.a)};
}

eng::Color BlendNormal(eng::Color b, eng::Color c, float percent) {
  return {Normal(b.r, c.r, percent), Normal(b.g, c.g, percent), Normal(b.b, c.b, percent), Normal(b.a, c.a, percent)};
}

}  // namespace ColorBlend
