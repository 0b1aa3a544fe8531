#pragma once
// The arithmetic a tween needs of the values it animates: the point a fraction of the way from
// a to b, and the offset one cycle adds under incremental loops. Fractions outside 0..1 (Back
// and Elastic curves) overshoot on purpose.
#include "engine/kernel/Color.h"
#include "engine/kernel/Vector.h"

namespace eng {

template <class T>
struct TweenValue {
  // Written so that t 0 and 1 give a and b exactly.
  static T Lerp(const T& a, const T& b, float t) { return a * (1 - t) + b * t; }
  // a + (b - a) * cycles
  static T Shift(const T& value, const T& a, const T& b, int cycles) {
    return value + (b - a) * static_cast<float>(cycles);
  }
};

template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    const float u = 1 - t;
    return {a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
  }
  static Color Shift(const Color& value, const Color& a, const Color& b, int cycles) {
    const float k = static_cast<float>(cycles);
    return {value.r + (b.r - a.r) * k, value.g + (b.g - a.g) * k, value.b + (b.b - a.b) * k,
            value.a + (b.a - a.a) * k};
  }
};

}  // namespace eng
