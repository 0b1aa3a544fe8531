#pragma once
// The blend modes of the colour records, per channel: b is the material's current value, c the
// given one. Results are not clamped (a burn may go below 0, a dodge above 1), except that the
// divisions by zero of the burns and dodges answer their limits (0 and 1) instead of inf or NaN.
#include "engine/kernel/Color.h"

namespace ColorBlend {

// The mid point of the modes that switch at half (128/255).
inline constexpr float halfRate = 0.5019608f;

enum class Mode { Multiply, ColorBurn, LinearBurn, Screen, ColorDodge, LinearDodge, Overlay, SoftLight, HardLight, VividLight };

float Normal(float b, float c, float percent);
float Channel(Mode mode, float b, float c);
float OverlayFormula(float b, float c);
float SoftLightFormula(float b, float c);
float HardLightFormula(float b, float c);
float VividLightFormula(float b, float c);

// All four channels, alpha included.
eng::Color Blend(Mode mode, eng::Color b, eng::Color c);
eng::Color BlendNormal(eng::Color b, eng::Color c, float percent);

}  // namespace ColorBlend
